"""The story of Nachtglas, told in three panels before each map."""
