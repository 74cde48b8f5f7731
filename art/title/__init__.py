"""The splash, the title screen and the logo."""
