"""The settings popup and the signs of its entries."""
from functools import partial

from catalogue import ATLAS, PNG, Picture
from icons.signs import MEDAL
from kit.draw import RED, at
from kit.ui import AMBER, BLUE, OLIVE, glyph, panel, round_button
from level.panels import name_plate

MANUAL = "M-33,-24Q-16,-30 -3,-20V28Q-16,19 -33,24ZM33,-24Q16,-30 3,-20V28Q16,19 33,24Z"
BALLOON = ("M-24,-28h48q10,0 10,10V8q0,10 -10,10H2L-19,34L-14,18H-24q-10,0 -10,-10V-18q0,-10 10,-10Z"
           "M-5,-21L-3,1H3L5,-21ZM0,4a4,4 0 1 0 .1,0Z")


def board(w, h):
    return at(0, 34, panel(w, h - 34)) + name_plate(w * .19, h * .135 - 32, w * .62, 64)


def sign(w, h, shape, colour):
    return round_button(w / 2, h * .46, w * .44, colour, glyph(shape, w * .5))


PICTURES = [
    Picture("settings_bg", "popups", (506, 392), PNG, board),
    *(Picture(name, "common", (58, 60), ATLAS, partial(sign, shape=shape, colour=colour))
      for name, shape, colour in (("howtoplay_icon", MANUAL, OLIVE), ("connect_icon", "friends", BLUE),
                                  ("comic_icon", BALLOON, RED), ("credits_icon", MEDAL, AMBER))),
]
