"""The loading screen: a radar scope let into the plotting table of an operations room."""
import math
import random

from catalogue import ATLAS, JPG, STAGE, W, Picture
from kit.draw import (BRASS, GOLD, INK, PAPER, RED, STEEL, at, clip, disc, fade, glow, grain, line, mix, outline, path,
                      polar, rect, tile)
from kit.ui import DARK_STEEL, chamfer, enamel, glyph, metal, plate, rivet
from shared.spinners import PHOSPHOR, scope, sweep

SCOPE_RADIUS = 112
SPINNER_SIZE = 360  # the game writes the percentage in the lowest 25 units of the spinner's square

# Shores on a sheet of 1280 x 800 that is centred on the scope.
SHORES = (
    [(-700, -460), (-250, -460), (-290, -330), (-200, -240), (-260, -170), (-190, -90), (-300, -20), (-420, -40),
     (-500, 30), (-590, -10), (-700, 50)],
    [(700, -440), (470, -380), (430, -260), (300, -200), (270, -70), (210, 60), (90, 190), (-110, 170), (-190, 110),
     (-250, 220), (-430, 200), (-470, 290), (-340, 350), (-330, 460), (700, 460)],
    [(40, -330), (130, -350), (160, -280), (80, -250)],
)


def _roughen(points, rng, passes=4):
    for _ in range(passes):
        rougher = []
        for (x, y), (u, v) in zip(points, points[1:] + points[:1]):
            swing = rng.uniform(-.2, .2)
            rougher += [(x, y), ((x + u) / 2 + (v - y) * swing, (y + v) / 2 - (u - x) * swing)]
        points = rougher
    return points


def _thrust(start, end, colour, bend):
    """An arrow of advance, swelling towards its head."""
    length = math.dist(start, end)
    neck = length - 44
    shape = (f"M0,-3Q{length / 2},{bend - 8} {neck},-11V-27L{length},0L{neck},27V11Q{length / 2},{bend + 8} 0,3Z")
    heading = math.degrees(math.atan2(end[1] - start[1], end[0] - start[0]))
    return at(*start, at(2, 4, path(shape, INK, opacity=.35)),
              path(shape, fade((colour, .15), colour, along=(0, 0, 1, 0)), PAPER, 1), turn=heading)


def _counter(x, y, shape, colour, turn):
    return at(x, y, plate(-21, -17, 42, 34, colour, 4, rivets=False, depth=4), at(0, -1, glyph(shape, 23)), turn=turn)


def _chart():
    rng = random.Random(11)
    land = "".join(outline(_roughen(shore, rng)) for shore in SHORES)
    heights = "".join(
        line(outline(_roughen([polar(size * ring / 4 * (1 + .25 * math.sin(a + x)), a, x, y)
                               for a in range(0, 360, 45)], random.Random(x), 2)), "#2b2a1c", 1, opacity=.45)
        for x, y, size in ((-470, -270, 120), (480, 130, 140), (560, -200, 80), (210, 330, 90), (-150, 330, 70))
        for ring in range(1, 5))
    front = outline(_roughen([(330, -210), (390, -60), (330, 90), (380, 250), (330, 420)], rng, 2)[:17], False)
    return (rect(-700, -460, 1400, 920, "#1b3f4b")
            + "".join(line(land, "#5fa3a8", width, opacity=.09) for width in (64, 40, 20, 8))
            + path(land, "#77714a", "#d9cb9a", 1.6) + heights
            + line(front, RED, 5, dash="16 7")
            + rect(-700, -460, 1400, 920, tile(80, 80, line("M0,40H80M40,0V80", PAPER, 1, opacity=.13)))
            + "".join(disc(0, 0, radius, None, PAPER, 1.2, opacity=.22, dash="3 6") for radius in (230, 340, 450, 560))
            + _thrust((-400, -90), (-290, 205), "#4b8fd0", 50) + _thrust((-290, -230), (300, -160), "#4b8fd0", -110)
            + _thrust((640, -40), (400, 10), RED, 34) + _thrust((620, 260), (410, 180), RED, -30)
            + _counter(-410, -130, "plane", "#2c6396", -8) + _counter(-330, -250, "advance", "#2c6396", 6)
            + _counter(440, -90, "shield", RED, 9) + _counter(270, 130, "bomb", RED, -5))


def _console():
    radius = SCOPE_RADIUS
    ticks = "".join(outline((polar(radius - (10 if a % 30 == 0 else 5), a), polar(radius, a)), False)
                    for a in range(0, 360, 5))
    echoes = "".join(disc(*polar(reach, bearing), 7, glow(PAPER, (PHOSPHOR, .7), (PHOSPHOR, 0)))
                     for reach, bearing in ((80, 310), (88, 318), (72, 320), (50, 150), (92, 60)))
    gleam = disc(-30, -70, radius, fade(("#ffffff", .16), ("#ffffff", 0)), squash=.7)
    return (disc(0, 12, radius + 66, glow((INK, .9), (INK, .8), (INK, .7), (INK, 0)))
            + plate(-68, radius + 10, 136, SPINNER_SIZE / 2 - radius - 3, DARK_STEEL, 10, rivets=False)
            + disc(0, 0, radius + 35, metal(STEEL), INK, 2.5) + disc(0, 0, radius + 31, enamel(STEEL))
            + "".join(rivet(*polar(radius + 21, a), 3.2) for a in range(15, 360, 30))
            + disc(0, 0, radius + 10, metal(BRASS), INK, 2) + scope(radius) + line(ticks, PHOSPHOR, 1, opacity=.55)
            + echoes + clip(disc(0, 0, radius, "#000"), gleam))


def operations_room(w, h):
    lamplight = glow((GOLD, .12), (INK, .15), (INK, .55), (INK, .92), radius=.78)
    return (at(w / 2, h / 2, _chart(), scale=max(w / 1280, h / 800)) + rect(0, 0, w, h, lamplight)
            + at(w / 2, h / 2, _console()) + rect(0, 0, w, h, grain()))


def beam(w, h):
    return at(w / 2, h / 2, sweep(SCOPE_RADIUS), disc(0, 0, 3.5, mix(PHOSPHOR, PAPER, .6)))


def tip_panel(w, h):
    return (plate(7, 3, w - 14, h - 12, DARK_STEEL, 14, rivets=False, depth=4)
            + line(chamfer(13, 9, w - 26, h - 24, 10), BRASS, 1.3)
            + "".join(rivet(x, h / 2 - 3, 3) for x in (26, w - 26)))


PICTURES = [
    Picture("bg_loading", "loading", STAGE, JPG, operations_room),
    Picture("loading_spinner", "loading", (SPINNER_SIZE, SPINNER_SIZE), ATLAS, beam),
    Picture("tip_panel", "loading", (W * .88, 112), ATLAS, tip_panel),
]
