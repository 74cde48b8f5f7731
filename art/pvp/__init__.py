"""The PvP hub, its rankings and its popups."""
