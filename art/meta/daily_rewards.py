"""The daily rewards: a board, the leaves of a week, and what they pay."""
from functools import partial

from cards.frames import card_back
from catalogue import ATLAS, PNG, Picture
from kit.draw import BRASS, GOLD, INK, PAPER, RED, STEEL, USA, at, clip, disc, glow, line, outline, path, polar, rect
from kit.ui import (BLUE, DARK_STEEL, chamfer, coin, drop, enamel, gold_star, metal, panel, plate, rivet, round_button,
                    well)
from level.panels import name_plate

FOLDER = "popups/dailyPopup"


def board(w, h):
    return (at(0, 26, panel(w, h - 26)) + name_plate(w * .27, h * .075 - 31, w * .46, 62)
            + well(w * .07, h * .15, w * .86, h * .4, 8))


def leaf(w, h, today):
    window = (7, h * .175, w - 14, h * .525)
    middle = (w / 2, h * .44)
    rays = "".join(outline([middle, polar(h, angle, *middle), polar(h, angle + 12, *middle)])
                   for angle in range(0, 360, 24))
    light = (rect(*window, glow("#ffe9a8", "#e2a23c", "#8a4a16", radius=.75), INK, r=3)
             + clip(rect(*window, "#fff"), path(rays, PAPER, opacity=.25))
             if today else rect(*window, glow("#5d6a5c", "#232a27", radius=.75), INK, r=3))
    return (plate(2, 2, w - 4, h - 6, "#6b4a1c" if today else STEEL, cut=7, rivets=False, depth=1.2)
            + rect(7, h * .038, w - 14, h * .125, enamel(RED if today else DARK_STEEL), INK, r=3) + light
            + (line(chamfer(3.5, 3.5, w - 7, h - 9, 6), metal(GOLD), 3) if today else ""))


def notice(w, h):
    return (plate(6, 3, w - 12, h - 12, DARK_STEEL, cut=10, rivets=False, depth=3)
            + well(16, h * .26, w - 32, h * .74 - 19, 6)
            + rivet(20, h * .14) + rivet(w - 20, h * .14))


def gold(w, h):
    def stack(x, foot, count):
        return "".join(disc(x, y + 4, 20, "#a8701c", INK, 1.3, squash=.42)
                       + disc(x, y, 20, metal(GOLD), INK, 1.3, squash=.42)
                       for y in (foot - 7 * i for i in range(count)))

    return (disc(w / 2, h - 17, 44, "#000", squash=.22, opacity=.4) + stack(w * .42, h - 36, 8)
            + stack(w * .74, h - 27, 5) + stack(w * .26, h - 23, 3) + coin(w * .58, h - 31, 21))


def card(w, h):
    return at(w / 2, h / 2, drop(chamfer(-34, -46, 68, 92, 4), 2.5), at(-36, -48, card_back(USA), scale=.2), turn=-6)


def pack(w, h):
    """A foil packet, crimped at both ends."""
    teeth = [(x, 3 * (i % 2)) for i, x in enumerate(range(-33, 34, 3))]
    shape = outline([(x, -50 + dy) for x, dy in teeth] + [(-x, 50 - dy) for x, dy in teeth])
    seals = "".join(rect(-33, y, 66, 6, metal(BRASS), INK, 1) for y in (-43, 37))
    return at(w / 2, h / 2 - 1, drop(shape, 2.5), path(shape, enamel(BLUE), INK, 1.6), seals,
              path("M-33,8L33,-30V-16L-33,22Z", PAPER, opacity=.16),
              round_button(0, -8, 22, RED, gold_star(0, 0, 14)), *(gold_star(x, 26, 6) for x in (-16, 0, 16)), turn=6)


PICTURES = [
    Picture("daily_popup", "popups", (920, 610), PNG, board),
    Picture("daily_socket", FOLDER, (106, 228), ATLAS, partial(leaf, today=False)),
    Picture("daily_socket_selected", FOLDER, (106, 228), ATLAS, partial(leaf, today=True)),
    Picture("daily_info_panel", FOLDER, (400, 220), ATLAS, notice),
    Picture("daily_gold", FOLDER, (92, 112), ATLAS, gold),
    Picture("daily_back_card", FOLDER, (92, 112), ATLAS, card),
    Picture("daily_pack_officer", FOLDER, (92, 112), ATLAS, pack),
]
