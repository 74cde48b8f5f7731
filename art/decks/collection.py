"""The deck builder's left side: a quartermaster's display case, with its tabs, switches and lever."""
from functools import partial

from catalogue import ATLAS, JPG, H, W, Picture
from decks.layout import COLUMN, FOLDER, LEVER_RAIL, MAT
from icons import signs
from kit.draw import (BRASS, GOLD, INK, PAPER, RED, STEEL, at, blur, disc, fade, glow, grain, line, mix, outline, path,
                      rect, tile)
from kit.ui import AMBER, DARK_STEEL, OLIVE, button, chamfer, enamel, glyph, metal, plate, rivet, round_button, well

CATEGORIES = {"unit": ("#5d6440", signs.HELMET), "item": ("#3f5f66", signs.SPANNER), "order": ("#70503a", signs.DISPATCH)}
ARMS = {"infantry": signs.HELMET, "armored": signs.TANK, "aircraft": "plane"}
LEVER = (44, 64)
LAMP = "#7dea55"


def case(w, h):
    top, bottom, rail = h * .122, h * .927, w - LEVER_RAIL + LEVER[0] / 3.5
    middle, travel = (top + bottom) / 2, LEVER[1] + 16
    marks = "".join(at(rail + 2, middle + side * (travel + 40), path("M-8,-5h16L0,7Z", BRASS, INK), turn=90 - side * 90)
                    for side in (-1, 1))
    return (rect(0, 0, w, h, fade(mix(STEEL, INK, .45), STEEL, mix(STEEL, INK, .55))) + rect(0, 0, w, h, grain())
            + rect(3, top - 4, w - LEVER_RAIL + 1, bottom - top + 8, metal(BRASS), INK, 2, r=4)
            + well(rail - 5, middle - travel, 12, travel * 2, r=6) + marks
            + "".join(rivet(rail + 3, y, 3.2) for y in (top + 14, top + 64, bottom - 64, bottom - 14))
            + well(w - 140, bottom + 8, 132, h - bottom - 14) + rivet(20, (bottom + h) / 2 + 2, 3.2))


def mat(w, h, colour, sign):
    weave = tile(4, 4, rect(0, 0, 4, 1, INK, opacity=.16) + rect(0, 0, 1, 4, PAPER, opacity=.07))
    return (rect(0, 0, w, h, glow(colour, mix(colour, INK, .2), mix(colour, INK, .62), radius=.78))
            + at(w / 2, h / 2, disc(0, 0, 170, None, PAPER, 10), glyph(sign, 230), opacity=.07)
            + rect(0, 0, w, h, weave) + rect(0, 0, w, 16, fade(("#000", .5), ("#000", 0)))
            + rect(8, 8, w - 16, h - 16, None, PAPER, 1.2, r=4, dash="6 4", opacity=.35))


def tab(w, h, colour, sign):
    shape = outline([(1, h + 4), (1, 14), (13, 2), (w - 13, 2), (w - 1, 14), (w - 1, h + 4)])
    face = outline([(5, h + 4), (5, 16), (15, 6), (w - 15, 6), (w - 5, 16), (w - 5, h + 4)])
    return (path(shape, metal(BRASS), INK, 2) + path(face, fade(mix(colour, PAPER, .25), mix(colour, INK, .35)), INK)
            + path(shape, grain()) + at(w * .16 + 6, h / 2, glyph(sign, w * .24)))


def switch(w, h, sign, lit):
    halo = disc(w / 2, h / 2, w / 2, glow((GOLD, 1), (GOLD, .9), (GOLD, 0))) if lit else ""
    face = glyph(sign, w * .52, PAPER if lit else "#79807a")
    return halo + round_button(w / 2, h / 2 - 1, w * .42, AMBER if lit else DARK_STEEL, face)


def lamp(x, y, lit):
    colour = LAMP if lit else "#26302a"
    halo = disc(0, 0, 22, glow((colour, .9), (colour, .45), (colour, 0))) if lit else ""
    return at(x, y, halo, disc(0, 0, 12, metal(BRASS), INK, 1.4),
              disc(0, 0, 8.5, glow(mix(colour, "#ffffff", .75 * lit), colour, mix(colour, INK, .3)), INK, 1))


def faction_tab(w, h):
    """Its foot runs off the stage."""
    return plate(2, 3, w - 4, h, rivets=False, depth=1) + lamp(w * .74, 25, lit=False)


def faction_light(w, h):
    """Lies over `faction_tab`, a twentieth of that to the right."""
    return lamp(w / .95 * .69, 25, lit=True)


def page_arrow(w, h, turn):
    return button(w, h, OLIVE) + at(w / 2, h / 2 - 2, path("M-11,-5h22L0,6Z", PAPER, INK, 1.5), turn=turn)


def lever(w, h):
    ribs = "".join(f"M11,{h / 2 + y}H{w - 11}" for y in (-13, -5, 3, 11))
    return (rect(5, 8, w - 8, h - 9, "#000", r=10, opacity=.4) + rect(4, 2, w - 8, h - 8, metal(BRASS), INK, 2, r=10)
            + rect(8, 7, w - 16, h - 18, enamel(RED), INK, 1.2, r=7) + at(0, -1, line(ribs, INK, 2.6, opacity=.55))
            + at(0, 1.2, line(ribs, PAPER, 1, opacity=.4)))


def bubble(w, h):
    return disc(w / 2, h / 2, w / 2 - 1.5, enamel(RED), PAPER, 2)


def new_glow(w, h):
    return blur(5, rect(12, 14, w - 24, h - 28, GOLD, r=10)) + rect(17, 17, w - 34, h - 34, "#fff6cf", r=10)


def shutter(w, h):
    """Dims a card of which no more can be taken."""
    return (path(chamfer(7, 0, w - 14, h, 8), INK, opacity=.62) + plate(1, h / 2 - 17, w - 2, 30, DARK_STEEL, depth=2)
            + round_button(w / 2, h / 2 - 2, 25, mix(RED, INK, .25), glyph(signs.PADLOCK, 29)))


def _pictures():
    yield Picture("bg_deck_builder", FOLDER, (W - COLUMN, H), JPG, case)
    for name, (colour, sign) in CATEGORIES.items():
        yield Picture(f"bg_collection_{name}", FOLDER, MAT, JPG, partial(mat, colour=colour, sign=sign))
        yield Picture(f"tab_{name}", FOLDER, (W * .12, H * .107), ATLAS, partial(tab, colour=colour, sign=sign))
    switches = {**{f"{arm}_icon": sign for arm, sign in ARMS.items()}, "view_all_cards": signs.BINOCULARS}
    for name, sign in switches.items():
        for state, lit in (("lit", True), ("unlit", False)):
            yield Picture(f"{name}_{state}", FOLDER, (62, 62), ATLAS, partial(switch, sign=sign, lit=lit))


PICTURES = [
    *_pictures(),
    Picture("tab_faction", FOLDER, (108, 79), ATLAS, faction_tab),
    Picture("faction_light", FOLDER, (102, 79), ATLAS, faction_light),
    Picture("db_up_arrow", FOLDER, (72, H * .056), ATLAS, partial(page_arrow, turn=180)),
    Picture("db_down_arrow", FOLDER, (72, H * .056), ATLAS, partial(page_arrow, turn=0)),
    Picture("deckbuilder_lever", FOLDER, LEVER, ATLAS, lever),
    Picture("new_card_bubble", FOLDER, (34, 34), ATLAS, bubble),
    Picture("new_card_glow", FOLDER, (184, 232), ATLAS, new_glow),
    Picture("amount_socket_limited", FOLDER, (158, 192), ATLAS, shutter),
]
