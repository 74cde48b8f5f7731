"""The popups before and after a campaign battle."""
