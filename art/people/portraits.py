"""Commanders' portraits, and the turning rings and rank plates that frame them in battle."""
from functools import partial

from catalogue import ATLAS, PNG, W, Picture
from kit.draw import (BRASS, GERMANY, GOLD, INK, USA, at, cover, disc, grain, mix, outline, path,
                      polar, rect, star)
from kit.ui import enamel, metal, rivet
from people.bust import bust
from people.cast import CAST
from people.person import BLACK, Person

# The battle's layout leaves a portrait a share of the stage's width, whatever the device.
FACE, RING, RANK_PLATE = (W * .086, W * .086), (W * .105, W * .105), (W * .027, W * .034)
PLAYER = Person("captain", jaw=2, nose=.94, mood="calm", dress="officer")
STRANGER = Person("flared", hair=BLACK, jaw=3, eyes=.8, extras=("strap", "stubble"))


def portrait(palette, person, width, height):
    """Safe to crop to a circle."""
    p = palette
    return cover(width, height, 200, 200, rect(0, 0, 200, 200, mix(p.mid, p.high, .5)),
                 disc(120, 95, 96, p.mid), disc(120, 95, 74, mix(p.mid, p.low, .7)),
                 at(-3, -2, bust(p, person), scale=1.04), rect(0, 0, 200, 200, grain()))


def _teeth(count, *profile):
    """An edge that repeats its (radius, share of a tooth) profile."""
    return outline(polar(radius, (i + share) * 360 / count)
                   for i in range(count) for radius, share in profile)


def _studs(count, colour):
    return "".join(rivet(*polar(58, 360 * i / count), 1.9, colour) for i in range(count))


def _stars(count):
    return "".join(at(*polar(58, 360 * i / count), path(outline(star(4.6)), "#8c2020"),
                      turn=360 * i / count + 90)
                   for i in range(count))


# The metal, the ring's outer edge and what is set into it.
STYLES = [
    (BRASS, _teeth(24, (62, 0), (66, .14), (66, .52), (62, .66)), _studs(12, BRASS)),
    ("#8d9698", _teeth(12, (62, 0), (66, .06), (66, .64), (62, .7)), _studs(24, "#c4ccd0")),
    ("#b8302a", _teeth(16, (62, 0), (65, .2), (66, .5), (65, .8)), _studs(16, GOLD)),
    (GOLD, _teeth(32, (62, 0), (66.3, .5)), _stars(16)),
]


def ring(colour, edge, inlay, width, height):
    hole = outline(polar(53, angle) for angle in range(0, 360, 5))
    band = f'<g fill-rule="evenodd">{path(edge + hole, metal(colour), INK, 1.4)}</g>'
    return at(width / 2, height / 2, band, inlay, disc(0, 0, 53, None, INK, 2.6), scale=width / 134)


def rank_plate(colour, width, height):
    return cover(width, height, 34, 43, path("M1,1h32v30l-16,11l-16,-11Z", metal(colour), INK, 1.5),
                 path("M3.6,3.6h26.8v26l-13.4,9.2l-13.4,-9.2Z", enamel("#232927")))


def _pictures():
    for name, (palette, person) in CAST.items():
        yield Picture(f"hero_{name}", "portraits", FACE, PNG, partial(portrait, palette, person))
    yield Picture("default_photo", "shared", FACE, ATLAS, partial(portrait, USA, PLAYER))
    yield Picture("enemy_portrait_1", "shared", FACE, ATLAS, partial(portrait, GERMANY, STRANGER))
    for number, style in enumerate(STYLES, 1):
        yield Picture(f"portrait_frame_{number:02}", "portraits", RING, PNG, partial(ring, *style))
        yield Picture(f"rank_frame_{number:02}", "portraits", RANK_PLATE, PNG,
                      partial(rank_plate, style[0]))


PICTURES = list(_pictures())
