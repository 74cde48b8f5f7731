"""Buttons, tick boxes and popup panels."""
from functools import partial

from catalogue import ATLAS, PNG, Picture
from kit.draw import BRASS, GREEN, INK, RED, at, fade, line, mix, path, rect
from kit.ui import (AMBER, BLUE, DARK_STEEL, OLIVE, button, chamfer, glyph, metal, panel, plate, round_button,
                    well)

LEAF = "#5a9a34"


def popup(w, h):
    """Stands in from the picture's edge, so that the close and accept buttons straddle its frame."""
    return at(10, 12, panel(w - 20, h - 28))


def round_key(w, h, shape, colour, pressed=False, flip=False):
    radius = w * .44
    face = at(0, 1.5 if pressed else 0, glyph(shape, radius * 1.12), flip=flip)
    return round_button(w / 2, h * .46, radius, mix(colour, INK, .3) if pressed else colour, face)


def ok_button(w, h):
    return button(w, h) + at(w / 2, h / 2 - 3, glyph("tick", h * .52))


def connect_button(w, h, pressed=False):
    """The label is centred by the game, so the sign keeps to the left end."""
    return button(w, h, BLUE, pressed) + at(29, h / 2 - 3 + 3 * pressed, glyph("friends", 25))


def friends(w, h):
    return at(w * .62, h / 2 - 3, glyph("friends", w * .56))


def checkbox(w, h):
    return (path(chamfer(3, 3, w - 6, h - 6, 5), metal(BRASS), INK, 1.6) + well(7, 7, w - 14, h - 14, 2))


def tick(w, h):
    return at(w / 2 + 1, h / 2 - 2, glyph("tick", w * .9, GREEN))


def row(w, h, colour):
    return (plate(4, 2, w - 8, h - 8, colour, rivets=False, depth=2.5)
            + line(chamfer(8, 6, w - 16, h - 16, 6), BRASS, 1, opacity=.55))


def shimmer(w, h):
    band = fade(("#ffffff", 0), ("#ffffff", .95), ("#ffffff", 0), along=(0, 0, 1, 0))
    return f'<g transform="skewX(-18)">{rect(h * .34, 0, w - h * .34, h, band)}</g>'


PICTURES = [
    Picture("popup_bg_01", "shared", (640, 440), PNG, popup),
    Picture("popup_social", "popups", (760, 580), PNG, popup),
    Picture("accept_button_up", "common", (200, 74), ATLAS, button),
    Picture("accept_button_down", "common", (200, 74), ATLAS, partial(button, pressed=True)),
    Picture("accept_button_xl_up", "common", (300, 78), ATLAS, button),
    Picture("accept_button_xl_down", "common", (300, 78), ATLAS, partial(button, pressed=True)),
    Picture("accept_button_green", "common", (190, 64), ATLAS, partial(button, colour=LEAF)),
    Picture("keep_playing_button", "common", (320, 84), ATLAS, button),
    Picture("buy_button", "common", (190, 64), ATLAS, partial(button, colour=AMBER)),
    Picture("ok_button", "common", (120, 64), ATLAS, ok_button),
    Picture("close_button_up", "common", (64, 66), ATLAS, partial(round_key, shape="close", colour=RED)),
    Picture("close_button_down", "common", (64, 66), ATLAS,
            partial(round_key, shape="close", colour=RED, pressed=True)),
    Picture("next_button", "common", (72, 74), ATLAS, partial(round_key, shape="arrow", colour=OLIVE)),
    Picture("prev_button", "common", (72, 74), ATLAS, partial(round_key, shape="arrow", colour=OLIVE, flip=True)),
    Picture("social_blue_button", "common", (280, 70), ATLAS, partial(button, colour=BLUE)),
    Picture("social_blue_button_small", "common", (136, 50), ATLAS, partial(button, colour=BLUE)),
    Picture("facebook_icon_small", "common", (56, 48), ATLAS, friends),
    Picture("facebook_icon_share_small", "common", (38, 34), ATLAS, friends),
    Picture("fb_button_up", "common", (190, 58), ATLAS, connect_button),
    Picture("fb_button_down", "common", (190, 58), ATLAS, partial(connect_button, pressed=True)),
    Picture("checkbox", "common", (40, 40), ATLAS, checkbox),
    Picture("checkbox_off", "common", (30, 30), ATLAS, checkbox),
    Picture("checkbox_on", "common", (30, 30), ATLAS, lambda w, h: checkbox(w, h) + tick(w, h)),
    Picture("tick_box", "common", (40, 40), ATLAS, tick),
    Picture("checkall_button", "common", (230, 58), ATLAS, partial(row, colour=DARK_STEEL)),
    Picture("settings_panel", "common", (440, 78), ATLAS, partial(row, colour="#2b322f")),
    Picture("shimmer", "common", (130, 110), ATLAS, shimmer),
]
