"""Fortifications, camps and ships."""
import random

from kit.draw import PAPER, WOOD, polar
from models.artillery import cannon
from models.parts import (CONCRETE, GUNMETAL, IRON, SACKING, TARPAULIN, Gun, barrel, muzzle)
from models.soldiers import MEDIC_GREEN
from solid.shapes import (ball, block, both_sides, box, egg, join, lathe, loft, move, patch, pipe,
                          rod, slab, upright)

ROCK, SOIL, LEAF, STRAW, BAMBOO = "#857a70", "#7a5a38", "#5c9440", "#d8b85c", "#a8b058"
TURF = "#4c6c38"


def sandbag():
    shape = [(0, .03), (.06, .085), (.25, .105), (.75, .105), (.94, .085), (1, .03), (1.08, .045)]
    return lathe((-.3, .09, 0), (.3, .09, 0), shape, SACKING, 10, 1.7)


def sandbag_wall(length, courses):
    """It runs along x, centred on the origin."""
    rng = random.Random(length)
    return join(move(sandbag(), (i - (length - 1 - course % 2) / 2) * .58, course * .17,
                     yaw=rng.uniform(-9, 9))
                for course in range(courses) for i in range(length - course % 2))


def boulder(radius, seed, paint=ROCK):
    rng = random.Random(seed)
    rings = [[(x, y * radius, z) for x, z in (polar(radius * size * rng.uniform(.9, 1.1), angle)
                                              for angle in range(0, 360, 60))]
             for y, size in ((0, .85), (.55, 1), (1.15, .55))]
    return move(loft(rings, paint), yaw=rng.uniform(0, 60))


def frond(length=1.2, paint=LEAF):
    """A palm leaf that arches along x."""
    def spine(t):
        return length * t, length * (.75 * t - .7 * t * t)
    return join(patch([(*spine(t), 0),
                       (spine(t + .16)[0], spine(t + .16)[1] - .1 * length,
                        side * length * .26 * (1.1 - t)),
                       (*spine(t + .1), 0)],
                      paint if side > 0 else "#3c6c34")
                for t in [i / 11 for i in range(1, 11)] for side in (1, -1))


def pillbox():
    def tier(low, high, paint=CONCRETE):
        return move(upright([low, high], paint, 8), yaw=22.5)
    piers = join(move(box(1.5, 1.85, 1.1, 1.55, -.16, .16, CONCRETE), yaw=angle)
                 for angle in range(45, 360, 90))
    gun = rod((1.4, 1.3, 0), (2.7, 1.36, 0), .06, GUNMETAL) + muzzle(2.7, 1.36)
    wall = tier((0, 2.3), (1.15, 2))
    slit = tier((1.15, 1.6), (1.5, 1.6), "ink")
    roof = tier((1.5, 2.15), (2.15, 2.1)) + tier((2.15, 2.1), (2.6, 1.4))
    sandbags = move(sandbag_wall(4, 3), 2.6, yaw=90, scale=1.2)
    periscope = pipe([(-.4, 2.6, .5), (-.4, 3.2, .5), (-.2, 3.2, .5)], .07, IRON)
    return wall + slit + roof + piers + gun + sandbags + periscope


def dugout():
    roof = join(rod((-1.2, .95, z * .27), (1.25 + z % 2 * .12, 1.02, z * .27), .14, WOOD)
                for z in range(-4, 5))
    sill = join(rod((1.1, y, -1.35), (1.1, y, 1.35), .14, WOOD) for y in (.14, .4))
    eyes = both_sides(patch([(.92, .68, .08), (.92, .67, .26), (.92, .77, .28), (.92, .73, .08)],
                            "sun"))
    leaves = join(move(frond(1.7), -.1, 1.5, yaw=angle, tilt=20 + angle % 3 * 17)
                  for angle in range(10, 360, 50))
    darkness = box(-1.1, .9, 0, .9, -1.1, 1.1, "ink")
    flanks = both_sides(rod((1, 0, 1.05), (1, .9, 1.05), .12, WOOD)
                        + move(boulder(.9, 3, TURF), 0, 0, 1.25)
                        + move(frond(1.5), .5, .2, 1.5, yaw=10, tilt=45))
    sods = join(move(boulder(.6, z, TURF), -.1, 1, z) for z in (-.6, .1, .7))
    rifle = rod((.9, .6, -.5), (2, .68, -.5), .03, GUNMETAL, 6) + muzzle(2, .68, -.5)
    return darkness + roof + sill + eyes + leaves + flanks + sods + rifle


def cave_gun():
    arch = join(move(boulder(1.15, angle), -.3, y - .35, z)
                for angle in range(0, 181, 26) for z, y in [polar(2.35, angle)])
    crag = join(move(boulder(2.3, z), -3, y, z) for y, z in ((2.2, 0), (0, 2), (0, -2)))
    return (arch + crag + box(-1, -.6, 0, 2.4, -2, 2, "ink") + box(-.4, .8, 0, .7, -.6, .6)
            + move(cannon(Gun(length=3.7, bore=.14, elevation=16)), .3, 1.05))


def coastal_fortress():
    cliff = join(move(boulder(2.1, x + z), x, 0, z)
                 for x, z in ((1, 2), (1, -2), (2, 0), (-2, 2), (-2, -1)))
    brow = join(move(upright([(y, radius), (y + .34, radius)], CONCRETE, 12), .3)
                for y, radius in ((4, 2.5), (4.36, 2.75), (4.72, 2.4)))
    guns = both_sides(move(barrel(Gun(length=4, bore=.15)), 1.2, 3.4, .55, tilt=14))
    apron = move(upright([(2.2, 2.7), (3, 2.5)], CONCRETE, 12), .3)
    slit = move(upright([(3, 1.8), (4, 1.8)], "ink", 12), .3)
    keep = box(-2.6, .4, 2.2, 4.3, -2.6, 2.6, CONCRETE)
    rangefinder = (box(-1.6, -.2, 5, 6, -.8, .8, CONCRETE)
                   + rod((-.8, 5.7, -1.5), (-.8, 5.7, 1.5), .14, IRON))
    return cliff + brow + guns + apron + slit + keep + rangefinder


def hospital_tent():
    def sign(reach, width, paint, lift):
        """On the slope of the roof."""
        def point(x, up):
            return x, 2.1 + up * .66 + lift, .9 - up * .75 + lift
        return patch([point(-reach, -width), point(reach, -width), point(reach, width),
                      point(-reach, width)],
                     paint)
    gable = [(0, 1.7), (1.4, 1.7), (2.9, 0), (1.4, -1.7), (0, -1.7)]
    guys = join(rod((x, 1.4, 1.7), (x, 0, 2.6), .02, PAPER, 4) for x in (-2, 0, 2))
    canvas = loft([[(x, y, z) for y, z in gable] for x in (-2, 2)], TARPAULIN)
    cross = (sign(.95, .92, PAPER, .02) + sign(.75, .25, MEDIC_GREEN, .04)
             + sign(.25, .75, MEDIC_GREEN, .04))
    door = patch([(2.02, 0, -.8), (2.02, 0, .8), (2.02, 2.2, 0)], "#ffcf70")
    poles = join(rod((x, 0, 0), (x, 3.3, 0), .04, WOOD, 5) for x in (-2.04, 2.04))
    return canvas + guys + cross + door + poles


def dummy_tank():
    """Straw bales lashed to a bamboo frame."""
    def lashed(a, b, radius):
        return (rod(a, b, radius, STRAW, 9)
                + join(lathe(a, b, [(t, radius * 1.04), (t + .03, radius * 1.04)], SOIL, 9)
                       for t in (.15, .5, .85)))
    hull = join(lashed((-2, y, z), (2 - y * .5, y, z), .33)
                for y in (1, 1.55) for z in (-.9, -.3, .3, .9))
    wheels = join(rod((x, .42, 1), (x, .42, 1.2), .42, WOOD)
                  + rod((x, .42, 1.2), (x, .42, 1.3), .08, BAMBOO)
                  for x in (-1.5, -.5, .5, 1.5))
    turret = join(lashed((x, 1.8, z), (x * .85, 2.75, z * .85), .28)
                  for x, z in (polar(.55, angle) for angle in range(0, 360, 51)))
    gun = join(rod((.5 + i * .5, 2.3 + i * .06, 0), (.97 + i * .5, 2.356 + i * .06, 0), .09, BAMBOO)
               for i in range(5))
    props = (pipe([(2.3, 0, .5), (2.5, 2.7, -.1)], .035, WOOD)
             + pipe([(2.3, 0, -.5), (2.5, 2.7, .1)], .035, WOOD))
    return hull + both_sides(wheels) + turret + gun + props


def battleship():
    def deck(y, beam, bow):
        half = [(bow, 0), (bow - 3, beam * .6), (2, beam), (-6, beam), (-10, beam * .4)]
        return [(x, y, z) for x, z in half + [(x, -z) for x, z in half[:0:-1]]]
    turret = block((0, -.9, .9, .8), (.65, -.8, .55, .65)) + join(
        move(barrel(Gun(length=2.4, bore=.09)), .6, .35, z, tilt=24) for z in (-.3, .3))
    tower = join(move(upright([(y, radius), (y + .55, radius), (y + .56, radius + .22),
                               (y + .72, radius + .22)],
                              count=8),
                      .6)
                 + box(.6, radius + .62, y + .25, y + .42, -.3, .3, "ink")
                 for y, radius in ((2.4, 1), (3.1, .85), (3.8, .7), (4.5, .6), (5.2, .45)))
    hull = loft([deck(0, 1.7, 9.5), deck(1.5, 2.1, 11)], "paint")
    deckhouse = box(-4.5, 2, 1.5, 2.4, -1.3, 1.3)
    rangefinder = rod((.6, 6.1, -1.1), (.6, 6.1, 1.1), .12)
    foremast = rod((.6, 5.9, 0), (.5, 7.6, 0), .05, IRON, 5)
    funnel = (lathe((-1.8, 2.4, 0), (-2.3, 4.7, 0), [(0, .85), (1, .7)])
              + ball((-2.3, 4.6, 0), .55, "ink"))
    barbette = box(2.6, 4.2, 1.5, 2.2, -.7, .7)
    mainmast = rod((-4, 2.4, 0), (-4.3, 6, 0), .07, IRON, 5)
    turrets = join(move(turret, x, y, yaw=-50) for x, y in ((5.8, 1.5), (3.4, 2.2), (-6.2, 1.5)))
    return (hull + deckhouse + tower + rangefinder + foremast + funnel + barbette + mainmast
            + turrets)


def warning_sign():
    """A board with a skull on it, facing the model's right."""
    skull = (egg((0, 1.2, .06), (0, 1.62, .06), .2, PAPER, .15)
             + box(-.1, .1, 1.13, 1.28, .04, .08, PAPER)
             + join(rod((x, 1.39, .08), (x, 1.39, .1), .055, "ink") for x in (-.08, .08))
             + join(rod((-.3, 1.04 + rise, .06), (.3, 1.04 - rise, .06), .026, PAPER, 5)
                    for rise in (-.09, .09)))
    return (box(-.05, .05, 0, 1.8, -.1, -.02, WOOD)
            + slab([(-.52, .86), (.5, .84), (.52, 1.72), (-.5, 1.7)], -.02, .03, "#b8342a") + skull)
