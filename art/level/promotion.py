"""The banner of a promotion, and the halo and ribbon that frame the new insignia on it."""
from catalogue import PNG, Picture
from kit.draw import BRASS, GOLD, INK, RED, at, disc, fade, glow, grain, line, mix, outline, path, polar
from kit.ui import drop, gold_star, metal, panel

NAVY = "#24405e"
LEAF = "M0,0C8,-13 26,-14 40,0C26,12 9,11 0,0Z"


def _laurel(radius):
    """The left half of a wreath round the origin."""
    stem = outline((polar(radius, degrees) for degrees in range(100, 232, 6)), close=False)
    leaves = [at(*polar(radius, degrees), path(LEAF, metal(GOLD), INK, 1.6), line("M3,0H30", "#8a5a14", 1),
                 turn=degrees + 90 + splay, scale=1.25 - (degrees - 100) / 330)
              for degrees in range(226, 100, -11) for splay in (-34, 34)]
    return line(stem, INK, 6) + line(stem, BRASS, 3) + "".join(leaves)


def banner(w, h):
    """Its foot runs off the picture, since it stands on the edge of the screen."""
    wreath = _laurel(178)
    return (panel(w, h + 60, NAVY) + disc(w / 2, h / 2, w * .44, glow((GOLD, .3), (GOLD, 0)))
            + at(w / 2, h / 2 - 14, wreath) + at(w / 2, h / 2 - 14, wreath, flip=True)
            + "".join(gold_star(w / 2 + step * 58, 78 + abs(step) * 9, 24 - abs(step) * 6) for step in (-1, 0, 1)))


def halo(w, h):
    radius = w / 2
    rays = "".join(path(outline([(0, 0), polar(reach, angle - 4), polar(reach, angle + 4)]),
                        fade(("#fff3c4", 1), (GOLD, .6), (GOLD, 0), along=(0, 0, *polar(reach, angle)), absolute=True))
                   for angle in range(0, 360, 15) for reach in [radius * (1 if angle % 30 else .8)])
    return at(radius, h / 2, disc(0, 0, radius * .8, glow(("#fff3c4", .9), (GOLD, .4), (GOLD, 0))), rays)


def ribbon(w, h):
    top, foot, end = h * .28, h * .91, w * .2
    tail = outline([(end + 30, top - 14), (8, top - 14), (38, (top + foot) / 2 - 14), (8, foot - 14),
                    (end + 30, foot - 14)])
    fold = outline([(end, top), (end + 30, top - 14), (end + 30, top)])
    wing = drop(tail, 3) + path(tail, fade(mix(RED, INK, .25), mix(RED, INK, .55)), INK, 2) + path(fold, INK)
    band = outline([(end, top), (w - end, top), (w - end, foot), (end, foot)])
    return (wing + at(w, 0, wing, flip=True) + drop(band, 3)
            + path(band, fade(mix(RED, GOLD, .15), RED, mix(RED, INK, .4)), INK, 2) + path(band, grain())
            + line(f"M{end + 1},{top + 5}H{w - end - 1}M{end + 1},{foot - 5}H{w - end - 1}", GOLD, 2))


PICTURES = [
    Picture("bg_promotion", "popups", (660, 610), PNG, banner),
    Picture("portrait_promotion", "popups", (420, 420), PNG, halo),
    Picture("ribbon_plate", "popups", (560, 108), PNG, ribbon),
]
