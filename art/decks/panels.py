"""The deck builder's right column: its title, the panel that holds a deck's rows, and the recycling hatch."""
from functools import partial

from cards.frames import FACTIONS
from catalogue import ATLAS, JPG, H, Picture
from decks.layout import COLUMN, FOLDER
from icons import signs
from kit.draw import (BRASS, GOLD, INK, NUMERAL, PAPER, RED, STEEL, WOOD, at, clip, emblem, fade, grain, line, mix, path,
                      rect, text, tile)
from kit.ui import (AMBER, BLUE, DARK_STEEL, OLIVE, RARITY_METALS, button, chamfer, coin, enamel, glyph, metal, plate,
                    rivet, round_button, well)

BIN = "M-9,-35h18v6H27v8H-27v-8H-9ZM-23,-16H23L19,34H-19ZM-13,-8l2,34h4l-1,-34ZM-2,-8v34h4v-34ZM13,-8l-2,34h-4l1,-34Z"
PENCIL = "M-30,30L-26,12L-12,26ZM-22,8L10,-24L24,-10L-8,22ZM14,-28l7,-7l14,14l-7,7Z"
RETURN = "M-32,-8L-8,-30V-16H10C40,-16 40,30 10,30H-14V17H10C22,17 22,-1 10,-1H-8V14Z"
KINDS = {"unit_infantry": signs.HELMET, "unit_tank": signs.TANK, "unit_air": "plane", "item": signs.SPANNER,
         "order": signs.DISPATCH}
KEY = (124, 58)
ROW = (256, 58)


def wall(w, h):
    planks = "".join(rect(x, 0, 63, h, fade(*(mix(WOOD, INK, shade + (i * 7 % 3) * .035) for shade in (.72, .58, .76))),
                          INK, 1.5) for i, x in enumerate(range(2, int(w), 63)))
    return (planks + rect(0, 0, w, h, grain()) + rect(0, 0, 26, h, fade(("#000", .6), ("#000", 0), along=(0, 0, 1, 0)))
            + rect(0, 0, 4, h, fade(mix(BRASS, PAPER, .4), mix(BRASS, INK, .5), along=(0, 0, 1, 0)), INK))


def title_box(w, h):
    return (path(chamfer(1, 1, w - 2, h - 2, 10), metal(BRASS), INK, 2)
            + path(chamfer(5, 5, w - 10, h - 10, 8), enamel(DARK_STEEL), INK))


def gold_socket(w, h):
    return (plate(2, 1, w - 4, h - 3, rivets=False, depth=1) + well(w * .36, 6, w * .58, h - 13)
            + coin(w * .19, h / 2 - 1, h * .34))


def deck_panel(w, h):
    """The chevrons point the way in which rows are swiped off."""
    chevrons = "".join(f"M{x + 5},{h * .96 - 8}l-6,6l6,6" for x in (26, 36, 46))
    return (plate(2, 1, w - 4, h - 3, cut=14, rivets=False, depth=1) + well(10, h * .08 - 3, w - 20, h * .84 + 5)
            + line(chevrons, BRASS, 2.4, opacity=.7) + rivet(w - 24, h * .96 - 2) + rivet(16, 22) + rivet(w - 16, 22))


def strip(w, h):
    return plate(3, 0, w - 6, h - 4, DARK_STEEL, cut=14, rivets=False, depth=1.5)


def hatch(w, h):
    """Warning stripes round the recycling key."""
    left, top, width, height = 34, h / 2.6 - 37, w - 72, 74
    stripes = tile(24, 24, rect(0, 0, 24, 24, mix(GOLD, AMBER, .5)) + rect(0, 0, 12, 24, INK), angle=45)
    return (plate(left - 10, top - 7, width + 20, height + 14, rivets=False, depth=3)
            + path(chamfer(left, top, width, height, 6), stripes, INK, 1.5, opacity=.85)
            + path(chamfer(w / 2 - 72, top + 4, 140, height - 8, 10), enamel(DARK_STEEL), INK, 1.5))


def key(w, h, colour, face, pressed=False):
    return button(w, h, colour, pressed) + at(w / 2, h / 2 - 3 + 3 * pressed, face)


def recycle_key(w, h, pressed):
    face = at(-29, 0, glyph(BIN, 29)) + at(-1, 0, glyph("arrow", 17)) + coin(28, 0, 13)
    return key(w, h, mix(RED, INK, .15), face, pressed)


def disc_icon(w, h, colour, sign):
    return round_button(w / 2, h / 2 - 1, w * .44, colour, glyph(sign, w * .56))


def row(w, h, rim):
    return (path(chamfer(1, 1, w - 2, h - 3, 6), metal(rim), INK, 1.5)
            + path(chamfer(3.5, 3.5, w - 7, h - 8, 5), enamel(mix(mix(STEEL, rim, .2), INK, .25)), INK, .8))


def row_flag(w, h, palette):
    """The row's figures are written over its right half."""
    cloth = mix(palette.frame, INK, .45)
    return clip(path(chamfer(0, 0, w, h - 1, 4), INK),
                rect(0, 0, w, h, fade((cloth, 0), cloth, cloth, mix(cloth, INK, .4), along=(0, 0, 1, 0))),
                at(w * .36, h * .7, emblem(palette.mark, 10)))


def promotion_cost(w, h, cost):
    return (path(chamfer(1, 2, w - 4, h - 4, 4), enamel(DARK_STEEL), BRASS, 1.2) + at(11, h / 2, glyph("advance", 12, GOLD))
            + text(w - 12, h / 2 + 5.5, cost, 15, font=NUMERAL))


PICTURES = [
    Picture("bg_deck_builder_right", FOLDER, (COLUMN, H), JPG, wall),
    Picture("deck_title_edit", FOLDER, (240, H * .072), ATLAS, title_box),
    Picture("edit_button", FOLDER, (46, 46), ATLAS, partial(disc_icon, colour=BLUE, sign=PENCIL)),
    Picture("gold_button_DB", FOLDER, (150, H * .058), ATLAS, gold_socket),
    Picture("recycle_frame", FOLDER, (308, H * .24), ATLAS, hatch),
    Picture("recycle_button_up", FOLDER, KEY, ATLAS, partial(recycle_key, pressed=False)),
    Picture("recycle_button_down", FOLDER, KEY, ATLAS, partial(recycle_key, pressed=True)),
    Picture("deck_pannel", FOLDER, (302, H * .78), ATLAS, deck_panel),
    Picture("edit_button_panel", FOLDER, (274, H * .135), ATLAS, strip),
    Picture("save_button", FOLDER, KEY, ATLAS, partial(key, colour=OLIVE, face=glyph("tick", 32))),
    Picture("back_button", FOLDER, KEY, ATLAS, partial(key, colour=BLUE, face=glyph(RETURN, 32))),
    Picture("deck_total_amount", FOLDER, (110, H * .05), ATLAS, lambda w, h: well(1, 1, w - 2, h - 3)),
    Picture("trash_icon", FOLDER, (150, 150), ATLAS, lambda w, h: at(w / 2, h / 2, glyph(BIN, 136), opacity=.12)),
    *(Picture(f"{kind}_icon", FOLDER, (40, 40), ATLAS, partial(disc_icon, colour=STEEL, sign=sign))
      for kind, sign in KINDS.items()),
    *(Picture(f"rarity_{number:02}_slot", FOLDER, ROW, ATLAS, partial(row, rim=rim))
      for number, rim in enumerate(RARITY_METALS, 1)),
    *(Picture(f"faction_{number:02}_slot", FOLDER, (96, ROW[1] - 9), ATLAS, partial(row_flag, palette=palette))
      for number, palette in enumerate(FACTIONS, 1)),
    *(Picture(f"db_promote_cost_{cost}", FOLDER, (38, 22), ATLAS, partial(promotion_cost, cost=cost))
      for cost in range(1, 6)),
]
