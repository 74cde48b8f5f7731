"""The level popups stand beside a side panel, over the friends' scores, on every stage."""
from catalogue import H, W

HEIGHT = H * .78
START_WIDTH = W * .2 + H * .25 + 300
END_WIDTH = START_WIDTH - 50
SIDE_WIDTH = 296
INSET = 46  # from the picture's top and sides to what lies on the canvas
