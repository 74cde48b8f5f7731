"""The playing cards: their frames, and a picture for every card line."""
