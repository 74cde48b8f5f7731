"""The five lessons, acted out with the game's own cards."""
