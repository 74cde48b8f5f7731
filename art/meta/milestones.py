"""The popup that announces a full deck."""
from catalogue import PNG, Picture
from icons.signs import CARDS
from kit.draw import BRASS, GOLD, RED, at, clip, disc, glow, line, outline, path, polar, rect
from kit.ui import BLUE, chamfer, crossed_blades, glyph, metal, panel, plate, round_button, well


def band(w, h):
    return well(8, 24, w - 16, h - 38, 8) + line(f"M{w * .32},{h * .385}H{w * .94}", BRASS, 1.6, opacity=.8)


def plaque(w, h):
    rays = "".join(outline([(w / 2, h * .39), polar(w, angle, w / 2, h * .39), polar(w, angle + 11, w / 2, h * .39)])
                   for angle in range(0, 360, 24))
    return (plate(5, 8, w - 10, h - 14, "#46503c", cut=12, rivets=False, depth=3)
            + clip(rect(11, 14, w - 22, h * .6, "#fff"), path(rays, GOLD, opacity=.2),
                   disc(w / 2, h * .39, w * .48, glow((GOLD, .6), (GOLD, 0))))
            + line(chamfer(10, 13, w - 20, h - 24, 9), metal(BRASS), 2.2) + well(w * .11, h * .7, w * .78, h * .18))


def deck_builder(w, h):
    return round_button(w / 2, h * .5, w * .43, BLUE, glyph(CARDS, w * .54))


def duel(w, h):
    return round_button(w / 2, h * .5, w * .43, RED, at(0, 0, crossed_blades(w * .5)))


PICTURES = [
    Picture("popup_extended", "popups", (760, 500), PNG, panel),
    Picture("socket_30_cards", "popups", (690, 222), PNG, band),
    Picture("plate_achievement", "popups", (168, 164), PNG, plaque),
    Picture("deckbuilder_icon_large", "popups", (100, 100), PNG, deck_builder),
    Picture("pvp_large_icon", "popups", (100, 100), PNG, duel),
]
