"""The lists of decks, and the plate that a card stands on outside a battle."""
from functools import partial

from catalogue import ATLAS, PNG, H, Picture
from kit.draw import BRASS, GOLD, GREEN, INK, PAPER, RED, STEEL, at, disc, glow, line, mix, outline, path, rect, star
from kit.ui import BLUE, DARK_STEEL, canvas, chamfer, coin, enamel, glyph, metal, plate, rivet, well

ROW = (264, H * .106)
MARK = (H * .066, H * .066)


def rack(w, h):
    return (plate(5, 3, w - 10, h - 12, cut=14, rivets=False, depth=4) + canvas(12, 10, w - 24, h - 26, "#3d3f33")
            + "".join(rivet(x, y) for x in (24, w - 24) for y in (22, h - 28)))


def deck_row(w, h, colour="#46503c", mirrored=False):
    """With a paper label for the deck's status."""
    label = rect(w * .155, 6, w * .395, h * .25 + 3, PAPER, INK, 1, r=2)
    return (plate(3, 1, w - 6, h - 5, colour, rivets=False, depth=2)
            + line(chamfer(7, 5, w - 14, h - 13, 6), BRASS, 1, opacity=.5) + at(w * mirrored, 0, label, flip=mirrored))


def lamp(w, h, colour, lit=True):
    halo = disc(0, 0, w / 2, glow((colour, .9), (colour, .5), (colour, 0))) if lit else ""
    return at(w / 2 + 2, h / 2 - 2, halo, disc(0, 0, w * .29, metal(BRASS), INK, 1.4),
              disc(0, 0, w * .21, glow(mix(colour, "#ffffff", .7 * lit), colour, mix(colour, INK, .3)), INK, 1))


def deck_icon(w, h):
    def card(turn, *face):
        return at(0, 14, rect(-10, -28, 20, 27, enamel(BLUE), PAPER, 1.6, r=2), *face, turn=turn)
    return at(w / 2, h / 2 - 2, card(-18), card(0), card(16, at(0, -14, path(outline(star(7)), PAPER))), scale=w / 56)


def mark(w, h, colour, ring):
    return disc(w / 2, h / 2 - 2, w * .44, enamel(colour), ring, 2)


def card_plate(w, h):
    """The count is written on its head."""
    return (plate(3, 1, w - 6, h - 6, STEEL, rivets=False, depth=2) + well(w * .3, 4, w * .4, 22)
            + rivet(18, 15) + rivet(w - 18, 15))


def recycle_tab(w, h):
    return (plate(4, 1, w - 6, h - 5, DARK_STEEL, cut=6, rivets=False, depth=1.5)
            + at(w * .24, h / 2 - 3, glyph("arrow", h * .55, GREEN)) + coin(w * .54, h / 2 - 2, h * .32))


PICTURES = [
    Picture("choose_deck", "popups", (296, H * .68), PNG, rack),
    Picture("deck_title", "shared", ROW, ATLAS, deck_row),
    Picture("deck_title_blue", "popups", ROW, PNG, partial(deck_row, colour=BLUE)),
    Picture("deck_title_red", "popups", ROW, PNG, partial(deck_row, colour=mix(RED, INK, .25), mirrored=True)),
    Picture("icon_deck", "shared", MARK, ATLAS, deck_icon),
    Picture("active_deck", "shared", MARK, ATLAS, partial(mark, colour=GREEN, ring=GOLD)),
    Picture("incomplete_deck", "shared", MARK, ATLAS, partial(mark, colour=mix(RED, INK, .45), ring=INK)),
    Picture("light_off", "shared", (40, 40), ATLAS, partial(lamp, colour=STEEL, lit=False)),
    Picture("light_green", "shared", (40, 40), ATLAS, partial(lamp, colour="#5fe04a")),
    Picture("light_red", "shared", (40, 40), ATLAS, partial(lamp, colour="#e8402c")),
    Picture("amount_socket", "shared", (160, 230), ATLAS, card_plate),
    Picture("recycle_cost_tab", "shared", (176, 36), ATLAS, recycle_tab),
]
