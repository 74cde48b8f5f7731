"""What the deck builder's pictures agree on."""
from catalogue import H, W

FOLDER = "deckBuilderScreen"
COLUMN = 316   # the right column's width
LEVER_RAIL = 36
MAT = (W - (COLUMN + LEVER_RAIL + 7), H * .805)   # the cloth under the cards, 7 from the left and .122 H from the top
