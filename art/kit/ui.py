"""Materials, panels, buttons and glyphs of the interface. Light always comes from above.

A panel is a `plate`, then `canvas` or `paper`, a `well` for numbers, and brass on what is pressed.
Shadows reach about 6 units to the sides and 10 below a shape: leave that margin inside the picture.
"""
import random

from kit.draw import (BRASS, CANVAS, GOLD, INK, PAPER, RED, STEEL, WOOD, at, disc, fade, glow, grain, line, mix,
                      outline, path, polar, rect, star, tile)

BLUE, OLIVE, AMBER, DARK_STEEL = "#2c6396", "#4b7f32", "#b9791c", "#232927"
RARITY_METALS = ("#8d9490", "#c07a45", "#cfe3ee", "#f5c445")
SHINE = "#fff8e0"


def metal(colour):
    """A fill of polished metal."""
    return fade(mix(colour, SHINE, .6), colour, mix(colour, INK, .35), mix(colour, SHINE, .15),
                mix(colour, INK, .55), along=(0, 0, .35, 1))


def enamel(colour):
    """A fill of baked paint."""
    return fade(mix(colour, PAPER, .16), colour, mix(colour, INK, .38))


def chamfer(x, y, w, h, cut):
    """Path data for a rectangle with its corners cut off."""
    right, bottom = x + w, y + h
    return outline([(x + cut, y), (right - cut, y), (right, y + cut), (right, bottom - cut),
                    (right - cut, bottom), (x + cut, bottom), (x, bottom - cut), (x, y + cut)])


def rivet(x, y, r=3, colour=BRASS):
    return (disc(x, y + r * .35, r * 1.2, INK, opacity=.7) + disc(x, y, r, mix(colour, INK, .25))
            + disc(x - r * .2, y - r * .3, r * .55, mix(colour, "#ffffff", .45)))


def drop(d, depth=5):
    """A soft shadow from stacked strokes, which is much quicker than a blur."""
    return at(0, depth * .7, *(path(d, "#000", "#000", depth * spread, opacity=.14) for spread in (2.4, 1.4, .5)))


def _chips(x, y, w, h, cut):
    rng = random.Random(f"{w} {h}")
    return "".join(f"M{rng.uniform(x + cut, x + w - cut - 9):.0f},"
                   f"{rng.choice((y + 3, y + h - 3)) + rng.uniform(-1, 1):.1f}h{rng.uniform(1, 8):.0f}"
                   for _ in range(int(w / 18)))


def plate(x, y, w, h, colour=STEEL, cut=8, rivets=True, depth=5):
    """Painted steel: shadow, ink edge, bevel, enamel, chipped paint, grain, rivets."""
    shape = chamfer(x, y, w, h, cut)
    bevel = fade(mix(colour, PAPER, .55), mix(colour, INK, .2), mix(colour, INK, .7))
    rows = (y + h / 2,) if h < 50 else (y + 11, y + h - 11)
    return (drop(shape, depth) + path(shape, bevel, INK, 1.5)
            + path(chamfer(x + 2.5, y + 2.5, w - 5, h - 5, cut - 1), enamel(colour))
            + line(_chips(x, y, w, h, cut), mix(colour, PAPER, .5), 1.3, opacity=.6) + path(shape, grain())
            + "".join(rivet(u, v, 2.6) for u in (x + 11, x + w - 11) for v in rows if rivets))


def well(x, y, w, h, r=4):
    """A dark recess for numbers and lists."""
    return rect(x, y + 1, w, h, PAPER, r=r, opacity=.25) + rect(x, y, w, h, fade("#08090a", "#1d2321"), INK, r=r)


def canvas(x, y, w, h, colour=CANVAS):
    """Stitched cloth."""
    weave = tile(4, 4, rect(0, 0, 4, 1, INK, opacity=.16) + rect(0, 0, 1, 4, PAPER, opacity=.07))
    return (drop(chamfer(x, y, w, h, 4))
            + rect(x, y, w, h, glow(colour, mix(colour, INK, .45), radius=.8), INK, 1.5, r=7)
            + rect(x, y, w, h, weave, r=7)
            + rect(x + 5, y + 5, w - 10, h - 10, None, PAPER, 1.2, r=4, dash="6 4", opacity=.45))


def paper(x, y, w, h):
    """A yellowed sheet."""
    return (drop(chamfer(x, y, w, h, 0), 3)
            + rect(x, y, w, h, glow(PAPER, PAPER, "#cdb684", radius=.8), "#6b5634") + rect(x, y, w, h, grain()))


def panel(w, h, cloth="#565440"):
    """A popup's ground, filling a w x h picture: riveted steel round canvas dark enough for white text."""
    left, top, right, bottom = 7, 4, w - 7, h - 10

    def spaced(start, end):
        count = max(1, round((end - start) / 52))
        return [start + (end - start) * i / count for i in range(count + 1)]

    rivets = [(x, y) for x in spaced(left + 36, right - 36) for y in (top + 12, bottom - 12)]
    rivets += [(x, y) for y in spaced(top + 36, bottom - 36) for x in (left + 12, right - 12)]
    return (plate(left, top, right - left, bottom - top, cut=22, rivets=False)
            + canvas(left + 23, top + 23, right - left - 46, bottom - top - 46, cloth)
            + "".join(rivet(x, y, 3.2) for x, y in rivets))


def button(w, h, colour=OLIVE, pressed=False):
    """An enamel key in a brass rim, filling a w x h picture. The game writes the label."""
    cut = min(10, h / 6)
    rim = chamfer(3, 1.5, w - 6, h - 6, cut)
    key = (path(chamfer(8.5, 7, w - 17, h - 20, cut * .7), enamel(mix(colour, INK, .25) if pressed else colour))
           + line(f"M16,8.5H{w - 16}", PAPER, 1.4, opacity=.55))
    return (drop(rim, 2.2) + path(rim, metal(BRASS), INK, 2)
            + path(chamfer(7.5, 6, w - 15, h - 15, cut * .7), mix(colour, INK, .65), INK)
            + at(0, 3 if pressed else 0, key) + path(rim, grain()))


def round_button(x, y, r, colour, *face):
    """An enamel disc in a brass ring, centred on (x, y); so is the face. Its shadow reaches 1.2 r below."""
    gleam = f"M{-r * .58},{-r * .48}A{r * .76},{r * .76} 0 0 1 {r * .58},{-r * .48}"
    return at(x, y, disc(0, r * .12, r * 1.08, "#000", opacity=.4), disc(0, 0, r, metal(BRASS), INK, 1.6),
              disc(0, 0, r * .84, enamel(colour), INK, 1.2), line(gleam, PAPER, r * .05, opacity=.5), *face)


def gold_star(x, y, r, lit=True):
    light, dark = (GOLD, "#c8862a") if lit else ("#59605b", "#373c3a")
    tips = star(r, .47)
    facets = "".join(outline([(0, 0), tips[i], tips[i + 1]]) for i in range(0, 10, 2))
    return at(x, y, path(outline(tips), light, INK, r * .2), path(outline(tips), light), path(facets, dark))


def coin(x, y, r):
    """A piece of the game's gold."""
    return round_button(x, y, r, "#e0a93a", disc(0, 0, r * .72, None, "#8a5a14", r * .08, dash=f"{r * .08:.2f}"),
                        gold_star(0, r * .03, r * .5))


def supply_crate(x, y, turn=0, lit=True):
    """An action point, 30 x 30, centred on (x, y)."""
    wood = mix(WOOD, GOLD, .4)
    return at(x, y, rect(-13, -11, 27, 27, "#000", opacity=.4), rect(-13, -13, 26, 26, enamel(wood), INK, 1.6),
              rect(-9, -9, 18, 18, mix(wood, INK, .45), INK, .8), line("M-9,-3h18M-9,3h18", INK, .7),
              path(outline(star(8)), PAPER), *(disc(u, v, .9, INK) for u in (-11, 11) for v in (-11, 11)),
              turn=turn, opacity=1 if lit else .3)


# One solid shape each, inside a radius of 36; holes are even-odd.
GLYPHS = {
    "shield": "M0,-33C10,-27 20,-25 28,-25C29,4 20,24 0,35C-20,24 -29,4 -28,-25C-20,-25 -10,-27 0,-33Z"
              "M0,-21V23C13,14 18,1 19,-17C12,-17 6,-19 0,-21Z",
    "bolt": "M10,-36L-22,6H-4L-10,36L22,-9H4Z",
    "aid": "M-10,-29h20v19h19v20h-19v19h-20v-19h-19v-20h19Z",
    "advance": "M0,-33L27,-11V4L0,-17L-27,4V-11ZM0,-6L27,16V31L0,10L-27,31V16Z",
    "sight": "M0,-26a26,26 0 1 0 .1,0ZM0,-18a18,18 0 1 0 .1,0ZM0,-8a8,8 0 1 0 .1,0Z"
             "M-4,-37h8v11h-8ZM-4,26h8v11h-8ZM-37,-4h11v8h-11ZM26,-4h11v8h-11Z",
    "bomb": "M-15,-35L0,-28L15,-35V-19L7,-13C20,0 19,24 0,36C-19,24 -20,0 -7,-13L-15,-19ZM-13,7h26v6h-26Z",
    "plane": "M0,-35C5,-30 6,-20 5,-13L35,-3V6L5,5L3,22L14,27V33H-14V27L-3,22L-5,5L-35,6V-3L-5,-13"
             "C-6,-20 -5,-30 0,-35Z",
    "flame": "M2,-36C6,-18 26,-10 25,11C24,27 12,34 0,34C-14,34 -26,25 -25,8C-24,-2 -18,-8 -14,-16"
             "C-12,-9 -10,-6 -7,-4C-8,-16 -5,-27 2,-36ZM0,6C-14,18 -8,28 0,28C10,28 12,16 0,6Z",
    "heart": "M0,30C-46,0 -30,-42 0,-18C30,-42 46,0 0,30Z",
    "close": "M-24,-14l10,-10l14,14l14,-14l10,10l-14,14l14,14l-10,10l-14,-14l-14,14l-10,-10l14,-14Z",
    "tick": "M-31,2l11,-11l12,13l29,-32l11,10l-40,45Z",
    "arrow": "M-30,-10H2V-28L33,0L2,28V10H-30Z",
    "friends": "M-10,-27a13,13 0 1 0 .1,0ZM-34,27C-34,-5 14,-5 14,27Z"
               "M19,-20a10,10 0 1 0 .1,0ZM11,5C24,0 36,8 36,27H20C20,17 17,10 11,5Z",
    "cog": outline(polar(r, tooth + side) for tooth in range(0, 360, 45)
                   for r, side in ((24, -14), (33, -9), (33, 9), (24, 14))) + "M0,-11a11,11 0 1 0 .1,0Z",
}


def glyph(shape, size, colour=PAPER):
    """A solid sign with an ink shadow, centred on the origin. `shape` is a key of GLYPHS, or path data like theirs."""
    d = GLYPHS.get(shape, shape)
    return at(0, 0, '<g fill-rule="evenodd">', at(0, 3, path(d, INK, INK, 5)), path(d, colour), "</g>",
              scale=size / 72)


def crossed_blades(size):
    """The sign of combat, centred on the origin."""
    shape = "M0,-44L6,-33V14H15V21H4V34H6V41H-6V34H-4V21H-15V14H-6V-33Z"
    blade = (path(shape, INK, INK, 5) + path(shape, PAPER) + path("M0,-44L6,-33V14H0Z", "#c9b88f")
             + path("M-15,14h30v7h-30ZM-6,34h12v7h-12Z", GOLD))
    return at(0, 0, at(0, 0, blade, turn=-42), at(0, 0, blade, turn=42), scale=size / 72)


def badge(x, y, size, shape, colour=RED):
    """A cream glyph on enamel in a brass ring. Red harms, blue protects, green heals, amber moves."""
    return at(x, y, disc(0, 0, 49, INK), disc(0, 0, 45, metal(BRASS)),
              disc(0, 0, 39, enamel(mix(colour, INK, .15)), INK, 2), glyph(shape, 60), scale=size / 100)
