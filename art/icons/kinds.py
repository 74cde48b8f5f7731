"""The signs of the factions, the kinds of card and the arms of service."""
from functools import partial

from cards.frames import FACTIONS
from catalogue import ATLAS, Picture
from icons import signs
from kit.draw import INK, STEEL, emblem, mix
from kit.ui import glyph, round_button

CATEGORIES = (signs.CARDS, signs.SPANNER, signs.DISPATCH)
SUBCATEGORIES = (signs.HELMET, signs.TANK, "plane")
SIZE = 56


def _icons(stem, faces):
    def draw(colour, face, width, _):
        return round_button(width / 2, width * .46, width * .43, colour, face)
    return [Picture(f"{stem}_icon_{number:02}", "shared", (SIZE, SIZE), ATLAS, partial(draw, *face))
            for number, face in enumerate(faces, 1)]


PICTURES = [
    *_icons("faction", [(mix(p.frame, INK, .3), emblem(p.mark, 16)) for p in FACTIONS]),
    *_icons("category", [(STEEL, glyph(sign, 31)) for sign in CATEGORIES]),
    *_icons("subcategory", [(STEEL, glyph(sign, 31)) for sign in SUBCATEGORIES]),
]
