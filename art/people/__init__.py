"""Heads and shoulders in three-quarter view, for portraits, cards and comics: see `bust`."""
