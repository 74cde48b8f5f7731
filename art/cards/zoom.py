"""What surrounds a zoomed card, and the plates of the order chooser."""
from functools import partial

from catalogue import ATLAS, H, W, Picture
from kit.draw import BRASS, INK, PAPER, STEEL, at, blur, disc, line, mix, rect
from kit.ui import AMBER, button, canvas, gold_star, metal, plate, supply_crate, well


def name_banner(w, h):
    return (plate(6, 1, w - 12, h - 5, cut=14, rivets=False, depth=2)
            + line(f"M24,6.5H{w - 24}M24,{h - 9.5}H{w - 24}", BRASS, 1.2, opacity=.7)
            + gold_star(25, h / 2 - 1, 8) + gold_star(w - 25, h / 2 - 1, 8))


def equipment_panel(w, h):
    return plate(3, 1, w - 6, h - 7, depth=2.5) + canvas(9, 43, w - 18, h - 55, "#3f3e30")


def level_plate(w, h):
    return (plate(0, 0, w - 3, h - 4, mix(STEEL, INK, .25), rivets=False, depth=2)
            + line(f"M{w - 10},14V{h - 18}", BRASS, 2.5, opacity=.8))


def level_socket(w, _):
    r = w / 2 - 3
    return at(w / 2, w / 2, disc(0, 2, r + 1, "#000", opacity=.5), disc(0, 0, r, metal(STEEL), INK, 1.6),
              disc(0, 0, r - 5, "#101312", INK), disc(0, 0, r - 5, None, PAPER, .8, opacity=.25))


def cost_mark(lit, w, h):
    return well(1, 1, w - 2, h - 3) + at(w / 2, h / 2 - 1, supply_crate(0, 0, lit=lit), scale=w / 31)


def card_shadow(w, h):
    """Stretched by its middle third."""
    return blur(3.5, rect(6, 6, w - 12, h - 12, "#000", r=6, opacity=.85))


PICTURES = [
    Picture("xl_name_panel", "shared", (W * .64, 58), ATLAS, name_banner),
    # As high as the heading and a slot, which is 35 percent of the zoomed card.
    Picture("items_panel", "battleScreen", (W * .26, W * .0513 + H * .114 + 68), ATLAS, equipment_panel),
    Picture("promote_button", "battleScreen", (190, 58), ATLAS, partial(button, colour=AMBER)),
    Picture("ability_socket", "battleScreen", (W * .33, H * .17), ATLAS, level_plate),
    Picture("ability_socket_icon", "battleScreen", (76, 76), ATLAS, level_socket),
    Picture("ability_point_on", "battleScreen", (30, 30), ATLAS, partial(cost_mark, True)),
    Picture("ability_point_off", "battleScreen", (30, 30), ATLAS, partial(cost_mark, False)),
    Picture("card_shadow", "battleScreen", (60, 60), ATLAS, card_shadow),
]
