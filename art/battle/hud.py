"""The battle screen's sockets, counters, attack button and banners."""
import random
from functools import partial

from catalogue import ATLAS, PNG, H, Picture, W
from kit.draw import (BRASS, GOLD, INK, PAPER, RED, at, disc, fade, glow, grain, line, mix, outline, path, polar,
                      rect, tile)
from kit.ui import (DARK_STEEL, OLIVE, SHINE, chamfer, crossed_blades, enamel, glyph, gold_star, metal, plate, rivet,
                    round_button, supply_crate, well)

CARD_ASPECT = 132 / 180


def card_of_height(height):
    return height * CARD_ASPECT, height


def field_socket(w, h):
    """Chalked on the ground, and shown faintly, or at half strength for a card that may go there."""
    return (rect(2, 2, w - 4, h - 4, glow(("#ffffff", .08), ("#ffffff", .3), radius=.75), r=8)
            + rect(3, 3, w - 6, h - 6, None, INK, 6, r=8, opacity=.45)
            + rect(3, 3, w - 6, h - 6, None, "#ffffff", 3.5, r=8, dash="13 7"))


def hand_socket(w, h):
    """A pocket in the canvas. Shown at half size, and tinted in a match between players."""
    return (rect(4, 4, w - 8, h - 8, fade((INK, .5), (INK, .22)), r=14)
            + rect(4, 4, w - 8, h - 8, None, PAPER, 3, r=14, opacity=.4)
            + rect(13, 13, w - 26, h - 26, None, PAPER, 2, r=8, dash="11 8", opacity=.2))


def hazard_stripes(colour):
    return tile(22, 22, rect(0, 0, 22, 22, "#26241d") + rect(0, 0, 11, 22, colour), angle=45)


def attack_panel(w, h):
    face = chamfer(-12, 5, w + 7, h - 14, 9)
    return (plate(-14, 1, w + 13, h - 6, BRASS, 11, rivets=False, depth=2)
            + path(face, hazard_stripes("#e0ac34"), INK, 1.5) + path(face, fade((SHINE, .12), (INK, .4)))
            + path(face, grain()))


def attack_button(pressed, size, _):
    r = size * .44
    colour = mix(RED, INK, .3) if pressed else "#d23a2a"
    return round_button(size / 2, size * .47, r, colour, at(0, 2 if pressed else 0, crossed_blades(r * 1.2)))


def attack_alert(w, h):
    return path(chamfer(-12, 3, w + 9, h - 9, 10), glow("#ffffff", "#fff3b0", ("#ff7a2a", .85), radius=.75))


def points_panel(w, h):
    return plate(1, 1, w - 2, h - 2, DARK_STEEL, 6, rivets=False, depth=0)


def points_crate(size, _):
    return at(size / 2, size / 2, supply_crate(0, 0), scale=size / 32)


def turns_panel(w, h):
    return plate(2, 1, w - 4, h - 3, rivets=False, depth=1) + well(8, h * .4, w - 16, h * .6 - 9)


def turn_banner(w, h):
    """The game writes on its lower nine tenths."""
    top, height = h * .14, h * .78
    middle = top + height / 2

    def wing(side):
        feathers = "".join(
            path(outline([(0, y), (length, y), (length - 12, y + height * .2), (0, y + height * .2)]),
                 metal(BRASS), INK, 1.6)
            for y, length in ((-height * .34, 62), (-height * .1, 52), (height * .14, 42)))
        return at(w / 2 + side * (w / 2 - 66), middle, feathers, flip=side < 0)

    return (wing(-1) + wing(1) + plate(48, top, w - 96, height, BRASS, 16, rivets=False, depth=3)
            + path(chamfer(56, top + 8, w - 112, height - 16, 12), enamel(DARK_STEEL), INK, 2)
            + path(chamfer(56, top + 8, w - 112, height - 16, 12), grain())
            + "".join(rivet(x, middle) for x in (68, w - 68)) + gold_star(w / 2, top + 2, h * .12))


def blood(w, h):
    """The left half; the game mirrors it."""
    rng = random.Random(7)

    def splash(x, y, r):
        drops = [(*polar(r * rng.uniform(.5, 2.1), rng.uniform(0, 360), x, y), r * rng.uniform(.05, .3))
                 for _ in range(16)]
        return "".join(disc(*spot, "#7d0d0a") for spot in [(x, y, r * .7), *drops])

    places = [(rng.uniform(0, w * .08), h * i / 6) for i in range(7)]
    places += [(w * x, y) for x in (.25, .5) for y in (0, h)]
    rim = glow(*[("#9c120c", strength) for strength in (0, 0, 0, .08, .45, .85)], radius=.68)
    return rect(0, 0, w * 2, h, rim) + at(0, 0, *(splash(x, y, rng.uniform(16, 38)) for x, y in places), opacity=.7)


def amount_box(size, _):
    return disc(size / 2, size / 2, size / 2 - 1, metal(BRASS), INK, 1.2) + disc(size / 2, size / 2, size / 2 - 3.2, INK)


def seal(size, _):
    rim = outline(polar(28 if i % 2 else 24.5, i * 10) for i in range(36))
    return at(size / 2, size / 2, path(rim, enamel(OLIVE), INK, 1.6), disc(0, 0, 20, None, GOLD, 1.6),
              glyph("tick", 30), scale=size / 60)


SCREEN = "battleScreen"
ATTACK_PANEL, ATTACK_BUTTON = (W * .117, H * .15), (H * .135, H * .135)

# The sockets are a little smaller than the grids make them, which leaves a narrow gap between rows.
PICTURES = [
    Picture("socket_white", "shared", card_of_height(H * .21), ATLAS, field_socket),
    Picture("socket_action_deck", SCREEN, card_of_height(H * .33), ATLAS, hand_socket),
    Picture("attack_button_panel", SCREEN, ATTACK_PANEL, ATLAS, attack_panel),
    Picture("attack_button_alert", SCREEN, ATTACK_PANEL, ATLAS, attack_alert),
    Picture("attack_button_2", SCREEN, ATTACK_BUTTON, ATLAS, partial(attack_button, False)),
    Picture("attack_button_3", SCREEN, ATTACK_BUTTON, ATLAS, partial(attack_button, True)),
    Picture("ap_value_panel", SCREEN, (W * .05, H * .038), ATLAS, points_panel),
    Picture("ap_crate_bf", SCREEN, (H * .04, H * .04), ATLAS, points_crate),
    Picture("ap_crate", SCREEN, (36, 36), ATLAS, points_crate),
    Picture("turns_value_panel", SCREEN, (W * .075, H * .11), ATLAS, turns_panel),
    Picture("turn_panel", SCREEN, (620, 130), ATLAS, turn_banner),
    Picture("blood_screen", SCREEN, (W * .5, H), PNG, blood),
    Picture("boost_socket_amount", "shared", (28, 28), ATLAS, amount_box),
    Picture("seal_approved", "shared", (60, 60), ATLAS, seal),
]
