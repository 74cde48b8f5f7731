"""The Play button and the plate that it stands on."""
from functools import partial

from catalogue import ATLAS, Picture
from kit.draw import GOLD, INK, PAPER, RED, at, clip, disc, glow, path, rect
from kit.ui import button, chamfer, plate, rivet, well

HAZARD = "#d9a52e"


def console(w, h):
    """Rises from the bottom of the screen; the lamp runs in the slot along its foot."""
    stripes = path("".join(f"M{x},{h}l{h},{-h}h13l{-h},{h}Z" for x in range(-h, w, 26)), INK, opacity=.85)
    field = chamfer(20, 18, w - 40, h - 44, 16)
    return (plate(7, 5, w - 14, h + 30, cut=26, rivets=False) + path(field, HAZARD, INK, 2)
            + clip(path(field, "#000"), stripes, rect(0, 0, w, h, glow((INK, .7), (INK, .5), (INK, .1), radius=.6)))
            + well(w * .05, h - 19, w * .9, 11, 5)
            + "".join(rivet(x, 12, 2.4) for x in range(42, w - 30, (w - 84) // 6)))


def lamp(w, h):
    return at(w / 2, h / 2, disc(0, 0, w / 2, glow((GOLD, .9), (GOLD, .35), (GOLD, 0)), squash=h / w),
              rect(-w * .22, -2.5, w * .44, 5, PAPER, r=2.5))


PICTURES = [
    Picture("menu_plate_button", "menuScreen", (380, 128), ATLAS, console),
    Picture("yellow_light_menu_button", "menuScreen", (64, 26), ATLAS, lamp),
    Picture("menu_play_button", "menuScreen", (270, 84), ATLAS, partial(button, colour=RED)),
]
