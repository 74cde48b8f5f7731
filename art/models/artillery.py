"""Guns that are towed, carried or dug in."""
from kit.draw import WOOD, polar
from models.parts import (GUNMETAL, IRON, LEATHER, Gun, barrel, hoop, muzzle, rivets, road_wheel,
                          spoked_wheel, tyre)
from solid.shapes import both_sides, box, join, lengthwise, loft, move, pipe, rod, slab, upright


def cannon(gun):
    """A barrel with its breech and recoil cylinders, elevated about the origin."""
    size = gun.bore / .085
    fittings = (box(-.75, .05, -.17, .17, -.16, .16, IRON)
                + rod((-.3, -.23, 0), (1.3, -.23, 0), .11) + rod((0, .22, 0), (1, .22, 0), .075))
    return move(barrel(gun) + move(fittings, scale=size), tilt=gun.elevation)


def _trail(height, length):
    section = ((.08, .07), (.08, -.07), (-.08, -.07), (-.08, .07))
    leg = loft([[(x, y + v, z + w) for v, w in section]
                for x, y, z in ((0, height, .35), (-length, .12, 1.05))], "paint")
    return leg + box(-length - .1, -length, -.02, .34, .85, 1.25, IRON)


def _shield(profile, width, swept=0):
    plates = []
    for (x0, y0), (x1, y1) in zip(profile, profile[1:]):
        plates += slab([(x0, y0), (x1, y1), (x1 - .04, y1), (x0 - .04, y0)], 0, width)
        plates += rivets((x0, y0, width - .08), (x1, y1, width - .08), 3, (1, .2, 0), .028)
    return move(plates, z=.18, yaw=swept)


def field_gun(gun, wheel=.55, shield=((.42, .45), (.42, 1.15), (.15, 1.7)), swept=0):
    side = tyre(0, wheel, .85, wheel, .22) + _trail(wheel, 2.3) + _shield(shield, .72, swept)
    return (both_sides(side) + rod((0, wheel, -.9), (0, wheel, .9), .09, IRON)
            + box(-.3, .3, wheel, wheel + .45, -.2, .2) + move(cannon(gun), -.1, wheel + .55))


def pak_40():
    return field_gun(Gun(length=3.3, bore=.07, brake=True, elevation=7), .45,
                     ((.6, .35), (.1, 1.35)), 22)


def zis_3():
    return field_gun(Gun(length=3, bore=.075, brake=True, elevation=24))


def _cruciform(legs, reach):
    leg = (slab([(0, .12), (reach, .1), (reach, .22), (0, .42)], -.13, .13)
           + move(upright([(0, .22), (.06, .22), (.07, .05), (.42, .05)], IRON, 10), reach - .1))
    return join(move(leg, yaw=20 + 360 * i / legs) for i in range(legs))


def _handwheel(x, y, z):
    return move(spoked_wheel(.2, .022, IRON, 4), x, y, z)


def anti_aircraft_gun(gun, legs=4, shield=False):
    cheek = slab([(-.7, 1), (.35, 1), (-.1, 1.95), (-.6, 1.95)], .22, .3) + _handwheel(0, 1.25, .42)
    cheek += rod((.2, 1.05, .2), (.75, 1.7, .2), .08)
    if shield:
        cheek += _shield(((.75, .75), (.35, 2.15)), .85, 14)
    return (_cruciform(legs, 2.1) + upright([(.3, .55), (.95, .32), (1.05, .45)])
            + both_sides(cheek) + move(cannon(gun), -.35, 1.85))


def flak_88():
    return anti_aircraft_gun(Gun(length=4.2, bore=.085, elevation=42), shield=True)


def type_88():
    return anti_aircraft_gun(Gun(length=3.2, bore=.075, elevation=58), legs=5)


def _autocannon(length):
    """With a flash hider and a clip of rounds."""
    tube = [(0, .085), (length * .3, .085), (length * .31, .045), (length - .3, .04),
            (length, .095)]
    return (lengthwise(tube, GUNMETAL, 10) + box(-.8, .05, -.13, .15, -.11, .11)
            + box(-.55, -.15, .15, .6, -.04, .04, "#d2a24c") + muzzle(length))


def bofors():
    seat = box(-.75, -.4, 1.05, 1.1, .5, .85, IRON) + box(-.8, -.75, 1.1, 1.45, .5, .85, IRON)
    side = (tyre(1.35, .42, .62, .42) + tyre(-1.35, .42, .62, .42) + seat + _handwheel(0, 1.3, .45)
            + slab([(-.55, .85), (.35, .85), (0, 1.7), (-.4, 1.7)], .14, .24)
            + move(hoop(.16, .012, IRON), .3, 2.1, .5, yaw=90)
            + rod((0, 1.6, .2), (.3, 1.95, .5), .02, IRON, 4))
    carriage = box(-1.7, 1.7, .4, .62, -.2, .2) + box(-.12, .12, .35, .55, -1.6, 1.6)
    axles = join(rod((x, .42, -.7), (x, .42, .7), .08, IRON) for x in (-1.35, 1.35))
    platform = upright([(.62, .5), (.78, .85), (.86, .85)])
    gun = move(_autocannon(2.7), -.15, 1.62, tilt=48)
    return carriage + both_sides(side) + axles + platform + gun


def twin_mount():
    side = (move(_autocannon(2), 0, 1.05, .2, tilt=36) + _handwheel(-.1, .7, .6)
            + slab([(-.6, .25), (.45, .25), (.15, 1.15), (-.3, 1.15)], .36, .46))
    return upright([(0, .85), (.1, .85), (.12, .6), (.3, .55)]) + both_sides(side)


def nebelwerfer():
    def tube(y, z):
        return (rod((-.6, y, z), (.8, y, z), .115, count=12)
                + rod((.8, y, z), (.81, y, z), .09, "ink"))
    cluster = (join(tube(*polar(.25, angle)) for angle in range(0, 360, 60)) + muzzle(.85)
               + join(rod((x, 0, 0), (x + .05, 0, 0), .39, count=6) for x in (-.35, .45)))
    side = tyre(0, .38, .55, .38, .18) + rod((0, .4, .25), (-1.4, .06, .65), .05)
    return (both_sides(side) + rod((0, .38, -.6), (0, .38, .6), .06, IRON)
            + box(-.15, .15, .38, .8, -.2, .2) + move(cluster, 0, 1, tilt=34))


def mortar(length=1.15, bore=.055, elevation=60, bipod=True):
    """Its base plate is at the origin."""
    tube = (lengthwise([(0, bore * .6), (.06, bore), (length - .05, bore),
                        (length - .04, bore * 1.2), (length, bore * 1.2)],
                       count=12)
            + muzzle(length))
    model = (move(tube, y=.04, tilt=elevation)
             + box(-bore * 4, bore * 4, 0, .05, -bore * 4, bore * 4, IRON))
    if bipod:
        x, y = polar(length * .68, elevation)
        model += both_sides(pipe([(x, y, .1), (x + .05, y - .15, 0), (x + .3, 0, .3)], .018, IRON))
        model += rod((x, y, -.14), (x, y, .14), .03, IRON)
    return model


def maxim():
    jacket = (rod((.05, 0, 0), (.72, 0, 0), .075, count=12)
              + rod((.72, -.02, 0), (.86, -.02, 0), .025, GUNMETAL)
              + box(-.36, .05, -.07, .08, -.045, .045, GUNMETAL) + muzzle(.86, -.02))
    shield = slab([(.08, .3), (.1, .3), (.04, .84), (.02, .84)], .04, .3)
    sides = both_sides(shield + move(spoked_wheel(.23, .028, WOOD), 0, .25, .3))
    axle = rod((0, .25, -.3), (0, .25, .3), .025, IRON)
    cradle = box(-.1, .1, .25, .52, -.06, .06)
    trail = both_sides(rod((0, .28, .1), (-.75, .03, .12), .022))
    return move(jacket, y=.58, tilt=4) + sides + axle + cradle + trail


def browning():
    """Pivoting on the origin."""
    holes = join(rod((x, 0, -.047), (x, 0, .047), .014, "ink", 6, False)
                 for x in (.1, .16, .22, .28))
    receiver = box(-.5, .05, -.07, .09, -.05, .05, GUNMETAL)
    tube = (rod((.05, 0, 0), (.34, 0, 0), .045, GUNMETAL)
            + rod((.3, 0, 0), (1.05, 0, 0), .024, GUNMETAL))
    magazine = box(-.24, -.02, -.14, .05, .06, .28)
    grips = both_sides(rod((-.58, -.06, .05), (-.58, .08, .05), .018, LEATHER))
    return receiver + tube + holes + magazine + grips + muzzle(1.05)


def heavy_machine_gun():
    legs = rod((0, .36, 0), (.42, 0, 0), .026) + both_sides(rod((0, .36, 0), (-.6, 0, .42), .026))
    return move(browning(), y=.56, tilt=18) + legs + rod((0, .32, 0), (0, .5, 0), .05)


def railway_gun():
    bogie = (join(road_wheel(x, .55, .75, .5) for x in (-1.7, -.57, .57, 1.7))
             + box(-2.4, 2.4, .85, 1.3, 0, 1.1))
    girder = slab([(-7, 1.4), (7, 1.4), (7, 2), (1, 3.3), (-4, 3.3), (-7, 2.4)], .5, 1.2)
    ribs = join(box(x, x + .14, 1.4, 3.25, 1.2, 1.3) for x in (-3.6, -2.4, -1.2, 0))
    rail = box(-8.5, 9.5, 0, .1, .75, .92, IRON)
    return (both_sides(move(bogie, -4.6) + move(bogie, 4.6) + girder + ribs + rail)
            + join(box(x, x + .4, -.1, .02, -1.5, 1.5, WOOD) for x in range(-8, 10))
            + move(cannon(Gun(length=13, bore=.3, elevation=36)), -2.2, 3.6))
