"""Models that only the story needs."""
from cards.events import PHOSPHOR
from kit.draw import BRASS, PAPER, RED, WOOD, polar
from models import poses
from models.parts import CONCRETE, COPPER, GLASS, GUNMETAL, IRON, TARPAULIN, spoked_wheel
from models.soldiers import Uniform, soldier
from models.vehicles import lorry, radar_dish
from solid.shapes import block, both_sides, box, join, lathe, lengthwise, loft, move, patch, pipe, rod, slab, upright


def radar_station():
    legs = join(rod((x, .5, z), (x * .2, 3.4, z * .2), .07, IRON, 5) for x in (-.9, .9) for z in (-.9, .9))
    cabin = box(-1.1, .1, 2.9, 4, -.6, .6)
    return upright([(0, 1.7), (.5, 1.5)], CONCRETE, 8) + legs + cabin + move(radar_dish(), .6, 3.8, tilt=20)


def radar_set():
    """Its face looks to the model's right; the lid is off, and the valves show."""
    def boss(x, y, radius, paint, height=.05):
        return rod((x, y, .3), (x, y, .3 + height), radius, paint, 18)

    valves = join(move(upright([(0, .06), (.16, .07), (.24, .05), (.27, .01)], paint, 8), x, .8, z)
                  for x, z, paint in ((-.45, .1, GLASS), (-.25, -.1, COPPER), (-.05, .12, GLASS), (.2, 0, COPPER),
                                      (.45, .1, GLASS)))
    trace = pipe([(x - .24, y + .42, .38) for x, y in ((-.22, 0), (-.07, 0), (-.02, .16), (.04, -.09), (.08, 0),
                                                       (.22, 0))], .01, PAPER, 4)
    dials = join(boss(x, .6, .09, PAPER, .03) + boss(x, .36, .055, BRASS) + boss(x, .17, .055, IRON)
                 for x in (.22, .46))
    return (box(-.62, .62, 0, .8, -.3, .3, "#566468") + boss(-.24, .42, .31, IRON) + boss(-.24, .42, .26, PHOSPHOR, .06)
            + trace + dials + valves)


def submarine():
    """What shows above the water."""
    hull = loft([[(x, 0, -beam), (x, deck, -beam * .45), (x, deck, beam * .45), (x, 0, beam)]
                 for x, deck, beam in ((-9, .2, .2), (-4, .9, 1.3), (3, 1, 1.3), (8, 1.35, .5), (9.6, 1.6, .06))],
                "paint")
    tower = block((.9, -2.4, 1.2, .55), (3, -1, 1, .5), (3.2, -1.1, 1.2, .6))
    masts = rod((.3, 3, 0), (.3, 5.2, 0), .07, IRON) + rod((-.4, 3, 0), (-.4, 4.4, 0), .09, IRON)
    gun = rod((3.4, 1, 0), (3.4, 1.8, 0), .2, IRON) + rod((2.9, 1.75, 0), (5, 2.2, 0), .09, IRON)
    stay, cargo = rod((1.1, 3.1, 0), (9.4, 1.6, 0), .025, IRON, 4), box(-5.6, -3.4, .8, 1.8, -.5, .5, WOOD)
    return hull + tower + masts + gun + stay + cargo


def locomotive():
    wheels = join(move(spoked_wheel(.7, .07, RED, 12, .05), x, .77, .8) for x in (-1.8, -.2, 1.4))
    side = wheels + box(-1.9, 1.5, .55, .68, .92, .98, "#b4bcc0") + box(-3.6, 3.3, 1.5, 1.6, 0, 1.15, RED)
    side += rod((2.3, .95, .8), (3.2, .95, .8), .36) + rod((3.3, 1.1, .7), (3.75, 1.1, .7), .16, IRON)
    side += patch([(-3.2, 2.6, 1.11), (-2.3, 2.6, 1.11), (-2.3, 3.2, 1.11), (-3.2, 3.2, 1.11)], "#ffcf70")
    boiler = move(lengthwise([(-2, .85), (3, .85), (3.25, .55), (3.35, .1)], count=18), y=2.4)
    fittings = (lathe((2.4, 3.1, 0), (2.4, 4.1, 0), [(0, .26), (.8, .28), (1, .38)])
                + lathe((.4, 3.1, 0), (.4, 3.7, 0), [(0, .42), (.7, .38), (1, .1)], BRASS)
                + rod((3.1, 3.2, 0), (3.4, 3.2, 0), .2, "#fff2bf"))
    cab = block((1.6, -3.6, -2, 1.1), (3.4, -3.6, -2, 1.1), (3.75, -3.7, -1.9, .6))
    wagons = join(box(x - 4.6, x, .7, 3.3, -1.1, 1.1, "#7a4a34") for x in (-4, -9))
    return both_sides(side) + boiler + fittings + cab + wagons + box(-3.4, 3.35, .5, 1.5, -.65, .65, GUNMETAL)


def covered_lorry():
    hood = [(0, -1), (1.2, -1), (1.55, -.55), (1.55, .55), (1.2, 1), (0, 1)]
    return lorry("cross", loft([[(x, y, z) for y, z in hood] for x in (-1.4, 1.35)], TARPAULIN))


def paratrooper():
    canopy = upright([(3.3, 1.7), (3.8, 1.55), (4.3, 1.05), (4.55, .1)], PAPER, 10)
    cords = join(rod((.1, 1.5, 0), (x, 3.3, z), .012, PAPER, 4, False)
                 for x, z in (polar(1.68, angle) for angle in range(0, 360, 36)))
    return canopy + cords + soldier(poses.RALLY, Uniform(kit=("pack",)))


def landing_craft():
    return (slab([(-4, 0), (3, 0), (4.2, 1.9), (-4, 1.2)], -1.3, 1.3, "#7c8c94")
            + box(-3.8, -2.4, 1.2, 2, -.8, .8, "#7c8c94")
            + join(move(upright([(0, .3), (.2, .26), (.34, .05)], "#74803c", 8), x, 1.55 + x * .085, z)
                   for x in (-1.4, -.4, .6, 1.6, 2.6) for z in (-.7, .1, .8)))
