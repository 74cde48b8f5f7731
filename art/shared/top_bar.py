"""The campaign map's top bar, and the visors of gold and lives."""
from catalogue import ATLAS, W, Picture
from kit.draw import BRASS, GOLD, INK, PAPER, RED, STEEL, WOOD, at, fade, grain, line, mix, outline, path, rect, star
from kit.ui import (BLUE, GLYPHS, coin, crossed_blades, enamel, metal, plate, rivet, supply_crate, well)

BUTTON_HEIGHT = 54


def bar(w, h):
    foot = h - 12
    return (rect(0, foot, w, 12, fade((INK, .6), (INK, 0))) + rect(0, 0, w, foot, enamel(mix(STEEL, INK, .3)))
            + rect(0, 0, w, foot, grain()) + rect(-2, foot - 2, w + 4, 5, metal(BRASS), INK, 1.2))


def bar_button(w, h):
    return plate(2, 2, w - 4, h - 6, "#4a574f", 7, rivets=False, depth=1.5)


def visor(w, h):
    return bar_button(w, h) + well(w * .4, 9, w * .6 - 9, h - 21)


def gold_visor(w, h):
    return visor(w, h) + coin(w * .22 + 1, h / 2 - 2, min(h * .34, w * .16))


def gold(w, h):
    return coin(w / 2, h * .46, w * .44)


def heart(w, h):
    """The number of lives is written on it."""
    shape = GLYPHS["heart"]
    return at(w / 2, h / 2 - 1, path(shape, INK, INK, 6), path(shape, enamel("#dc3a28")),
              line("M-21,-10C-21,-19 -13,-22 -8,-17", PAPER, 3, opacity=.6), scale=min(w, h) / 62)


def shop(w, h):
    return at(w / 2 + 2, h / 2 - 3, supply_crate(0, 0, -6), scale=1.1) + coin(w / 2 + 12, h / 2 + 8, 8)


def deck(w, h):
    def card(turn, colour):
        return at(0, 18, rect(-10, -32, 20, 28, PAPER, INK, 1.6, r=3), rect(-7.5, -29.5, 15, 23, enamel(colour), r=1.5),
                  at(0, -18, path(outline(star(6)), PAPER)), turn=turn)
    return at(w / 2 + 3, h / 2 - 2, card(-18, BLUE), card(16, RED))


def duel(w, h):
    return at(w / 2 + 3, h / 2 - 2, crossed_blades(32))


def letter(w, h):
    return at(w / 2 + 3, h / 2 - 1, rect(-15, -11, 30, 22, fade(PAPER, mix(PAPER, WOOD, .3)), INK, 1.8, r=2),
              line("M-14,-10L0,3L14,-10M-14,10L-4,-1M14,10L4,-1", mix(WOOD, INK, .3), 1.2),
              rivet(0, 2, 3.4, mix(RED, GOLD, .1)), turn=-6)


PICTURES = [
    Picture("menu_bar", "shared", (W, 70), ATLAS, bar),
    Picture("menu_bar_button_L", "shared", (W * .135, BUTTON_HEIGHT), ATLAS, bar_button),
    Picture("menu_bar_button_XS", "shared", (W * .108, BUTTON_HEIGHT), ATLAS, visor),
    Picture("gold_button", "shared", (W * .108, BUTTON_HEIGHT), ATLAS, gold_visor),
    Picture("gold_icon_socket", "shared", (170, 58), ATLAS, gold_visor),
    Picture("gold_icon", "shared", (56, 58), ATLAS, gold),
    Picture("gold_icon_XS", "shared", (32, 33), ATLAS, gold),
    Picture("lives_map_icon", "shared", (W * .056 - 4, 54), ATLAS, heart),
    Picture("shop_map_icon", "shared", (46, 46), ATLAS, shop),
    Picture("deckbuilder_map_icon", "shared", (46, 46), ATLAS, deck),
    Picture("pvp_map_icon", "shared", (46, 46), ATLAS, duel),
    Picture("notifications_map_icon", "shared", (44, 46), ATLAS, letter),
]
