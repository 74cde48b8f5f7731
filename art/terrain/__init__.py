"""Land seen from above, for the campaign maps and the battlegrounds. The sun stands to the upper right."""
