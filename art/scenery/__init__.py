"""Skies, land, buildings, smoke and fire. Every function takes a `Scene` and returns SVG.

`depth` runs from the foreground (0) to the horizon (1) and picks a silhouette's colour.
"""
