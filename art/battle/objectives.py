"""The tiles of a battle's objectives. The game writes a verb above the sign and a count below it."""
import xml.etree.ElementTree as ElementTree
from functools import partial

from catalogue import ATLAS, H, W, Picture, data_path
from icons import signs
from kit.draw import GREEN, RED, at
from kit.ui import BLUE, badge, glyph, plate, well

TILE = (W * .111, H * .186)
RADAR = ("M-26,-30C-34,2 -8,24 22,16Z M-3,-10L14,-27L18,-23L1,-6Z M20,-36a7,7 0 1 0 .1,0Z"
         "M-12,16L-22,36H12L2,21Z")
KINDS = {
    "category_01": signs.CARDS, "category_02": signs.SPANNER, "category_03": signs.DISPATCH,
    "scategory_01": signs.HELMET, "scategory_02": signs.TANK, "scategory_03": "plane",
}
# A card that a level has the player hunt gets a sign of its own here.
QUARRY = {"unit_140": signs.PILLBOX, "unit_344": RADAR}


def _plate(w, h):
    return plate(2, 1, w - 4, h - 5, rivets=False, depth=1.6)


def main_tile(sign, colour, w, h):
    """The objective's whole text takes the upper two thirds."""
    return _plate(w, h) + badge(w / 2, h * .79, h * .29, sign, colour)


def counted_tile(sign, colour, w, h):
    return (_plate(w, h) + badge(w / 2, h * .5, h * .41, sign, colour)
            + well(9, h * .725, w - 18, h * .21))


def done_mark(w, h):
    return at(w / 2, h / 2, glyph("tick", w * .88, GREEN))


def _hunted_cards():
    levels = ElementTree.parse(data_path("data/definitions/levels.xml")).getroot()
    entries = (entry for level in levels for entry in level.get("killSpecCard", "").split(",") if entry)
    return sorted({entry.split(":")[0] for entry in entries})


def _tile(name, draw, sign, colour):
    return Picture(f"objective_{name}", "battleScreen", TILE, ATLAS, partial(draw, sign, colour))


PICTURES = [
    _tile("defeat", main_tile, "sight", RED),
    _tile("survive", main_tile, "shield", BLUE),
    *(_tile(f"kill_{sku}", counted_tile, sign, RED) for sku, sign in KINDS.items()),
    *(_tile(f"play_{sku}", counted_tile, sign, BLUE) for sku, sign in KINDS.items()),
    *(_tile(f"kill_{sku}", counted_tile, QUARRY.get(sku, "sight"), RED) for sku in _hunted_cards()),
    Picture("objective_completed", "battleScreen", (H * .08, H * .08), ATLAS, done_mark),
]
