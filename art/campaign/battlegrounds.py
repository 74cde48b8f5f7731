"""The battle screen's ground: the command desk on the left half, a theatre's front line on the right.

The land is kept dull and dark, so that the cards are the brightest things on screen.
"""
import random
from functools import partial

from catalogue import JPG, STAGE, Picture
from kit.draw import BRASS, INK, PAPER, at, clip, fade, glow, grain, line, mix, outline, path, polar, rect, tile
from kit.ui import canvas, rivet
from terrain import ground
from terrain.features import boulder
from terrain.ground import fields, mottled
from terrain.plan import cluster, spline, strew, wander


class Field:
    """The land half. Its details are called with it and answer SVG."""

    def __init__(self, seed, width, height, soil):
        self.rng, self.width, self.height, self.soil = random.Random(seed), width, height, soil

    def spots(self, count):
        """Places on both sides of the front line, clear of it."""
        return [(self.rng.uniform(0, self.width), self.height * (.5 + (-1) ** i * self.rng.uniform(.14, .5)))
                for i in range(count)]

    def crossing(self):
        """A line that winds from the top edge to the bottom."""
        return spline([(self.width * self.rng.uniform(.15, .85), self.height * share) for share in (-.1, .3, .7, 1.1)])


def road(field):
    return ground.road(field.crossing(), 28, field.soil)


def tracks(field):
    return "".join(ground.tank_tracks(field.crossing(), field.soil) for _ in range(2))


def stream(water):
    def draw(field):
        course = spline(wander(field.rng, field.crossing()[::9], .3, 1))
        return ground.river(course, 30, water, mix(field.soil, PAPER, .15))
    return draw


def surf(field):
    """The sea, along the right edge."""
    shore = spline([(field.width * field.rng.uniform(.82, .93), field.height * i / 6) for i in range(-1, 8)])
    d = outline(shore, False)
    return (line(d, mix(field.soil, INK, .25), 50) + path(f"{d}H{field.width + 9}V-200Z", "#2f7480")
            + at(14, 0, line(d, "#5aa0a0", 28)) + line(d, PAPER, 5) + at(24, 9, line(d, PAPER, 2, dash="60 24")))


def patches(paint, count, radius):
    return lambda field: "".join(paint(field.rng, x, y, radius) for x, y in field.spots(count))


def copses(colour, count, spread=44, trees=24):
    def draw(field):
        spots = [spot for x, y in field.spots(count) for spot in cluster(field.rng, x, y, spread, trees)]
        return ground.canopy(field.rng, spots, 13, colour)
    return draw


def strewn(thing, count, scale=1):
    return lambda field: "".join(at(x, y, thing(field.rng), scale=scale * field.rng.uniform(.8, 1.2))
                                 for x, y in field.spots(count))


def crown(colour, light, leaves, notch):
    """A palm (few leaves, deep notches) or a fir from straight above."""
    def draw(rng):
        start = rng.uniform(0, 90)
        shape = outline(polar(30 * (notch if i % 4 == 0 else .75 if i % 2 else rng.uniform(.9, 1.15)),
                              start + i * 90 / leaves) for i in range(leaves * 4))
        return (at(-10, 12, path(shape, INK, opacity=.3)) + path(shape, mix(colour, INK, .35), mix(colour, INK, .7))
                + at(1, -1, path(shape, colour), scale=.72, turn=9) + at(2, -2, path(shape, light), scale=.38))
    return draw


def shell_of_house(rng):
    """Roofless walls round a heap of their own bricks."""
    w, h = rng.uniform(70, 120), rng.uniform(55, 80)
    walls = f"M{-w / 2},{-h / 2}h{w}v{h}h{-w}ZM{w * .1},{-h / 2}v{h * .6}h{w * .4}"
    gaps = " ".join(f"{rng.uniform(*span):.0f}" for span in ((40, 110), (8, 22)) * 3)
    bricks = [at(x, y, rect(-4, -2, 8, 4, rng.choice(("#8a4a36", "#a8866a", "#4a403c")), INK, .5),
                 turn=rng.uniform(0, 180)) for x, y in cluster(rng, 0, 0, w * .58, 70)]
    return at(0, 0, rect(-w / 2, -h / 2, w, h, "#3c3632", opacity=.8), *bricks,
              at(-5, 6, line(walls, INK, 10, dash=gaps, opacity=.5)), line(walls, INK, 9, dash=gaps),
              line(walls, "#b09a84", 6.5, dash=gaps), turn=rng.uniform(-20, -10))


def cobbles(rng, width, height):
    stones = "".join(rect(x + row % 2 * 8 - 8, row * 11, 14, 9,
                          mix("#77736c", "#5a5a58", (x * 7 + row * 5) % 9 / 9), r=3)
                     for row in range(6) for x in range(0, 81, 16))
    return (rect(0, 0, width, height, "#3c3a38") + rect(0, 0, width, height, tile(64, 66, stones, -15))
            + at(0, 0, mottled("#6a6258", "#3c3632", "#8a7a68")(rng, width, height), opacity=.45))


def _front_line(field):
    """A belt of churned earth, a trench and two rows of sandbags."""
    rng, soil, y = field.rng, field.soil, field.height * .495
    edges = [wander(rng, [(x, y + side * 58) for x in range(-40, field.width + 161, 120)]) for side in (-1, 1)]
    ruts = "".join(f"M{x:.0f},{y + v - 52:.0f}q14,-3 {rng.uniform(16, 44):.0f},0"
                   for x, v in strew(rng, field.width, 104, 60))

    def bag():
        return (rect(-10, -5, 20, 10, mix("#a08f62", soil, rng.uniform(0, .5)), mix(soil, INK, .7), 1.2, r=4.5)
                + line("M-6,-2h11", PAPER, 1.2, opacity=.25))

    bags = [at(x, y + side * 9 + rng.uniform(-1.5, 1.5), bag(), turn=rng.uniform(-9, 9))
            for side in (-1, 1) for x in range(side * 5 - 5, field.width + 20, 19)]
    craters = [ground.crater(rng, x, y + (v - y) * .55, rng.uniform(6, 16), soil) for x, v in field.spots(16)]
    return (path(outline(edges[0] + edges[1][::-1]), soil, soil, 8) + line(ruts, mix(soil, INK, .3), 2)
            + "".join(craters) + rect(0, y - 5, field.width, 10, mix(soil, INK, .7)) + "".join(bags))


def _desk_width(w):
    """A portrait with its margin, which the game chooses by device, and then the hand's third of the stage."""
    margin = {1024: 1.18, 960: 1.28, 1136: 1.28, 1280: 1.4}[w]
    return round(w * .117 * margin + w / 3)


def _desk(w, h):
    """Riveted steel, with a canvas mat under the hand."""
    edge = _desk_width(w)

    def seam(y):
        return (line(f"M0,{y}H{edge}", INK, 2) + line(f"M0,{y + 2}H{edge}", PAPER, 1, opacity=.14)
                + "".join(rivet(x, y - 8, 2.2, "#6f7b72") for x in range(edge - 22, 0, -32)))

    rail = fade(mix(BRASS, PAPER, .5), BRASS, mix(BRASS, INK, .6), along=(0, 0, 1, 0))
    return (rect(0, 0, edge, h, glow("#46524a", "#1b211f", radius=.85)) + seam(h * .087) + seam(h * .412)
            + canvas(edge - w / 3 - 3, h * .56, w / 3 + 2, h * .42)
            + rect(edge, 0, 26, h, fade((INK, .7), (INK, 0), along=(0, 0, 1, 0)))
            + rect(edge - 1, -2, 8, h + 4, rail, INK, 1.5))


def battleground(number, cover, soil, lying, standing, w, h):
    field = Field(number, w - _desk_width(w), h, soil)
    dusk = rect(0, 0, field.width, h, glow((INK, .22), (INK, .32), (INK, .74), radius=.78))
    land = clip(rect(0, 0, field.width, h, INK), cover(field.rng, field.width, h), *(draw(field) for draw in lying),
                _front_line(field), *(draw(field) for draw in standing), dusk)
    return at(_desk_width(w), 0, land) + _desk(w, h) + rect(0, 0, w, h, grain())


PALM, BAMBOO = crown("#4f8a3c", "#8ab050", 7, .14), crown("#6f9440", "#b0bc60", 11, .1)
FIR = crown("#2f5448", "#c4d0d4", 10, .6)

# Cover, soil, what lies under the front line, what stands over it.
GROUNDS = (
    (mottled("#b0905a", "#c4a66c", "#98784a"), "#8a6c44",
     [patches(partial(ground.dunes, sand="#b0905a"), 5, 90), tracks],
     [strewn(boulder("#9a7850"), 26, 1.5), strewn(PALM, 5)]),
    (mottled("#98a0a6", "#b4babc", "#747c88"), "#68625e", [tracks], [strewn(shell_of_house, 8)]),
    (mottled("#55763c", "#6c8844", "#3f6038"), "#5c4c34", [stream("#3f7470")],
     [copses("#2f6838", 14), strewn(PALM, 14)]),
    (fields(130, "#4a4020", "#a88c40", "#b89c4c", "#947c38", "#8a8440"), "#5c4a34", [road, tracks],
     [copses("#4a6430", 4)]),
    (fields(84, "#b0a488", "#7c7c48", "#8c8454", "#6c7444", "#94805a", hedge_width=4), "#7c6c54", [road],
     [copses("#62784c", 34, 7, 2), strewn(boulder("#948c7c"), 24, 1.6)]),
    (mottled("#5c6038", "#4a5c38", "#6c5838"), "#54402c",
     [patches(partial(ground.marsh, water="#6c7058"), 5, 90), road],
     [copses("#33603a", 7), strewn(BAMBOO, 24, .8)]),
    (fields(150, "#22381c", "#5c7c3c", "#6c8844", "#52703a", "#7c8448", hedge_width=11), "#65533a", [road],
     [copses("#3f6230", 12, 36, 14)]),
    (mottled("#5c7044", "#70804c", "#48603e"), "#4c4834", [patches(partial(ground.marsh, water="#4a7474"), 9, 100)],
     [copses("#74883c", 9, 34, 12)]),
    (mottled("#b4a070", "#c4b484", "#7c8c4c"), "#8c7850", [tracks],
     [copses("#37703c", 4), strewn(PALM, 18), surf]),
    (mottled("#9ca8b4", "#bcc4c8", "#7c8ca0"), "#6c6c70", [road], [strewn(FIR, 64, .95)]),
    (cobbles, "#564c44", [tracks], [strewn(shell_of_house, 10), strewn(boulder("#84705c"), 30)]),
    (mottled("#504c50", "#646060", "#3a383e"), "#443c3c", [tracks],
     [strewn(boulder("#686064"), 44, 1.8), copses("#4c6038", 4, 26, 8), surf]),
)

PICTURES = [Picture(f"background_{number:02}", "battlegrounds", STAGE, JPG, partial(battleground, number, *recipe))
            for number, recipe in enumerate(GROUNDS, 1)]
