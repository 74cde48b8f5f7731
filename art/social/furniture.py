"""The pictures of the lives, map-unlock and inbox popups, of the friends' scores bar and of players' portraits."""
from functools import partial

from catalogue import ATLAS, PNG, H, Picture
from kit.draw import BRASS, GOLD, GREEN, INK, PAPER, RED, STEEL, at, disc, fade, glow, line, mix, path, rect
from kit.ui import (DARK_STEEL, GLYPHS, SHINE, button, chamfer, drop, enamel, glyph, gold_star, metal, plate,
                    rivet, round_button, well)
from title.logo import logo

LEAF = "#5a9a34"
# An icon stands at the left end of a button, so it keeps to the right of its picture.
ICON = (56, 48)
ICON_CENTRE = (34, 21)
# Three rows of scores to a page, on the narrowest stage too.
BAR = (936, H * .165)


def heart(size):
    """Red enamel in a brass rim, centred on the origin."""
    shape = GLYPHS["heart"]
    face = path(shape, fade("#f0644c", RED, mix(RED, INK, .45)), mix(RED, INK, .7), .8)
    gleam = line("M-20,-9C-21,-17 -14,-21 -8,-17", SHINE, 2.4, opacity=.75)
    return at(0, 0, drop(shape, 2), path(shape, metal(BRASS), INK, 1.6), at(0, 0, face, gleam, scale=.84),
              scale=size / 62)


def padlock(size, shut=True):
    """Centred on the origin."""
    bow = "M-14,-2V-17a14,14 0 0 1 28,0V-2" if shut else "M-14,-2V-22a14,14 0 0 1 28,0V-17"
    body = chamfer(-24, -6, 48, 38, 6)
    keyhole = disc(0, 9, 5, INK) + path("M-2.4,10L-4,23H4L2.4,10Z", INK)
    studs = (rivet(x, y, 1.7) for x in (-17, 17) for y in (1, 25))
    return at(0, 0, line(bow, INK, 10), line(bow, "#aab4b0", 7), line(bow, SHINE, 1.6, opacity=.7), drop(body, 2),
              path(body, metal(BRASS), INK, 1.8), line(chamfer(-21, -3, 42, 32, 5), SHINE, .7, opacity=.5), keyhole,
              *studs, scale=size / 72)


def halo(w, h):
    return disc(w / 2, h / 2, w / 2, glow((GOLD, .55), (GOLD, .22), (GOLD, 0)))


def large_heart(w, h):
    return halo(w, h) + at(w / 2, h / 2 - 2, heart(w * .8))


def large_padlock(w, h):
    return halo(w, h) + at(w / 2, h / 2, padlock(h * .86))


def icon(*parts):
    return lambda w, h: at(*ICON_CENTRE, *parts)


def envelope(w, h):
    """The game writes the number of messages on its seal."""
    sheet = chamfer(5, 8, w - 10, h - 18, 2)
    folds = line(f"M6,9L{w / 2},{h * .6}L{w - 6},9M6,{h - 11}L{w / 2},{h * .4}L{w - 6},{h - 11}", "#8d7c54", 1.2)
    return (drop(sheet, 2) + path(sheet, fade(PAPER, "#cdbb8c"), INK, 1.6) + folds
            + disc(w / 2, h / 2, 17, enamel(RED), INK, 1.4))


def list_panel(w, h):
    return path(chamfer(1, 1, w - 2, h - 2, 6), metal(BRASS), INK, 1.4) + well(4, 4, w - 8, h - 8)


def message_row(w, h, colour):
    """Dark behind the texts, so that a red title reads as well as a green one."""
    inside = chamfer(8, 6, w - 16, h - 13, 5)
    dark = mix(colour, INK, .88)
    wash = fade(colour, dark, dark, dark, dark, mix(colour, INK, .4), along=(0, 0, 1, 0))
    return (plate(3, 1, w - 6, h - 4, colour, rivets=False, depth=1) + path(inside, wash)
            + line(inside, BRASS, 1, opacity=.6))


def portrait_frame(w, h, colour):
    """The picture shows through the middle four fifths."""
    rim = w * .1 + .5
    outer, inner = chamfer(1, 1, w - 2, h - 2, 5), chamfer(rim, rim, w - 2 * rim, h - 2 * rim, 2)
    ring = f'<g fill-rule="evenodd">{path(outer + inner, metal(colour), INK, 1.4)}</g>'
    return ring + "".join(rivet(x, y, 1.6) for x in (5.4, w - 5.4) for y in (5.4, h - 5.4))


def unknown_soldier(w, h):
    shade = "#2b322f"
    bust = (path("M6,64C6,47 20,46 26,43H38C44,46 58,47 58,64Z", shade) + disc(32, 32, 12, shade)
            + path("M17,26C17,7 47,7 47,26L53,30H11Z", "#222826"))
    return rect(0, 0, w, h, fade("#8a9484", "#4f5a52")) + at(0, 0, bust, scale=w / 64)


def scores_bar(w, h):
    """It runs off the foot of the stage."""
    header = h / 3 + 2
    return (plate(3, 2, w - 6, h + 30, STEEL, cut=14, rivets=False, depth=2) + well(10, header, w - 20, h)
            + rivet(14, header / 2 + 3) + rivet(w - 14, header / 2 + 3))


def page_hint(w, h):
    return at(w / 2, h / 2, glyph("M-14,-30L18,0L-14,30Z", h * .7, BRASS))


def send_life(w, h):
    return round_button(w / 2, h * .47, w * .42, LEAF, at(0, 0, heart(w * .52)))


def life_sent(w, h):
    return round_button(w / 2, h * .47, w * .42, DARK_STEEL, glyph("tick", w * .52, GREEN))


PICTURES = [
    Picture("life_icon_large", "social", (170, 170), PNG, large_heart),
    Picture("life_icon_small", "social", ICON, PNG, icon(heart(38))),
    Picture("life_boost_icon_small", "social", ICON, PNG, icon(heart(38), gold_star(11, 9, 10))),
    Picture("unlock_icon_large", "social", (128, 128), PNG, large_padlock),
    Picture("unlock_icon_small", "social", ICON, PNG, icon(at(0, 2, padlock(38, shut=False)))),
    Picture("unlock_icon_friend", "social", ICON, PNG, icon(glyph("friends", 30), at(11, 8, padlock(22)))),
    Picture("logo_small", "social", (72, 56), PNG, logo),
    Picture("social_green_button", "social", (280, 70), PNG, partial(button, colour=LEAF)),
    Picture("social_red_button", "social", (280, 70), PNG, partial(button, colour=RED)),
    Picture("amount_message_icon", "social", (76, 60), PNG, envelope),
    Picture("scrollable_message_panel", "social", (650, 400), PNG, list_panel),
    Picture("social_message_panel_green", "social", (626, 92), PNG, partial(message_row, colour="#41702c")),
    Picture("social_message_panel_red", "social", (626, 92), PNG, partial(message_row, colour="#7d2b22")),
    Picture("social_popup_hs", "social", BAR, PNG, scores_bar),
    Picture("scroll_side_icon", "social", (28, 36), PNG, page_hint),
    Picture("hs_button", "social", (96, 36), PNG,
            lambda w, h: plate(3, 2, w - 6, h - 7, DARK_STEEL, cut=5, rivets=False, depth=1)),
    Picture("send_life_button", "social", (48, 52), PNG, send_life),
    Picture("large_tick_box", "social", (48, 52), PNG, life_sent),
    Picture("social_frame", "common", (64, 64), ATLAS, partial(portrait_frame, colour="#8d9490")),
    Picture("social_frame_self", "common", (64, 64), ATLAS, partial(portrait_frame, colour=GOLD)),
    Picture("fb_sample", "common", (64, 64), ATLAS, unknown_soldier),
]
