"""Cars, lorries and half-tracks."""
from kit.draw import polar
from models.armour import Turret, turret_with_gun
from models.artillery import browning
from models.ordnance import rocket
from models.parts import (GLASS, GUNMETAL, IRON, LEATHER, RUBBER, STEEL, TARPAULIN, Gun, aerial,
                          headlamp, hoop, mudguard, muzzle, spoked_wheel, track, tyre)
from solid.shapes import (block, both_sides, box, decal, egg, join, lengthwise, move, patch, pipe,
                          rod, slab, upright)


def _side_sign(mark, x, y, z, radius, lean=0):
    return decal(mark, (x, y, z), (radius, 0, 0), (0, radius, -radius * lean))


def _grille(x, low, high, half, bars):
    return join(patch([(x, low, z), (x, high, z), (x, high, z + half / bars),
                       (x, low, z + half / bars)],
                      "ink")
                for z in [half * (2 * i + .5) / bars - half for i in range(bars)])


def _wing(x, radius, inner, outer):
    """The mudguard over a front wheel."""
    arch = [polar(radius + .14, angle, x, radius) for angle in (25, 60, 100, 140)]
    return mudguard(arch + [(x - radius * 2.1, radius + .1)], inner, outer)


def _helmets(places):
    """A crew, as far as it shows."""
    head = (upright([(.16, .17), (.19, .15), (.27, .13), (.33, .07), (.345, .01)], count=12)
            + egg((.02, -.02, 0), (.02, .26, 0), .105, "#e3a877")
            + egg((0, -.16, -.28), (0, -.16, .28), .17, "cloth"))
    return join(move(head, *place) for place in places)


def jeep():
    side = (tyre(1.05, .38, .55, .38) + tyre(-1, .38, .55, .38) + headlamp(1.56, .86, .33, .09)
            + mudguard([(1.55, .84), (.75, .86), (.45, .5)], .45, .8)
            + pipe([(.42, 1, .68), (.3, 1.55, .68), (.3, 1.55, 0)], .03)
            + _side_sign("star", -.45, .74, .71, .18))
    tub = box(-1.55, .45, .45, .98, -.7, .7)
    bonnet = block((.5, .45, 1.52, .5), (1.04, .45, 1.5, .47))
    bumper = box(1.65, 1.74, .42, .54, -.75, .75)
    star = decal("star", (1, 1.04, 0), (0, 0, .33), (.33, 0, 0))
    windscreen = patch([(.39, 1.12, -.64), (.39, 1.12, .64), (.31, 1.5, .64), (.31, 1.5, -.64)],
                       GLASS)
    crew = _helmets([(-.15, 1.25, -.35), (-.15, 1.25, .35)])
    gun = (rod((-.8, .9, 0), (-.7, 1.8, 0), .04, IRON)
           + move(browning(), -.7, 1.85, tilt=16, scale=1.3))
    return (tub + bonnet + both_sides(side) + _grille(1.53, .58, .95, .24, 5) + bumper + star
            + windscreen + crew + aerial(-1.45, .98, .65, 1.5) + gun)


def armoured_car():
    side = join(tyre(x, .52, .72, .52, .3)
                + mudguard([(x + .62, .85), (x + .35, 1.16), (x - .35, 1.16), (x - .62, .85)], .6,
                           1.06)
                for x in (1.4, -1.4))
    side += headlamp(2.1, 1.25, .62) + _side_sign("cross", 0, 1.42, .82, .22, .55)
    side += patch([(1.31, 1.52, .1), (1.31, 1.52, .45), (1.15, 1.62, .45), (1.15, 1.62, .1)], "ink")
    turret = turret_with_gun(
        "cross",
        Turret(length=.8, width=.68, height=.42, plan="hexagon", taper=.8, extras=("open", "whip")),
        Gun(length=1.4, bore=.04, elevation=18))
    screens = both_sides(pipe([(.55, .42, .3), (.35, .8, .2), (-.45, .8, .2), (-.6, .42, .35)],
                              .018, IRON, 4))
    return (block((.45, -1.9, 1.8, .5), (1.15, -2.35, 2.3, .95))
            + block((1.15, -2.35, 1.85, .95), (1.75, -1.3, .9, .62)) + both_sides(side)
            + move(turret + screens, -.1, 1.75))


def _half_track_gear(wheels, suspension, half):
    return (move(track(half, .85, .6, 1.05, wheels, suspension), half - 2.9)
            + tyre(2.05, .48, .72, .48))


def hanomag():
    side = (_half_track_gear(6, "interleaved", 2) + _wing(2.05, .48, .55, 1.05)
            + headlamp(2.5, 1.2, .75, .09))
    side += (mudguard([(1.1, .96), (-2.8, .96)], .6, 1.1)
             + _side_sign("cross", -.7, 1.62, .94, .26, .42))
    side += patch([(.96, 1.72, .12), (.96, 1.72, .5), (.9, 1.82, .5), (.9, 1.82, .12)], "ink")
    shield = both_sides(move(box(0, .03, 0, .36, .03, .4), .55, 1.98, yaw=25))
    bonnet = (block((.55, -2.5, 2.5, .55), (1.3, -2.95, 2.85, .7))
              + block((1.05, 1, 2.85, .72), (1.58, 1, 2.6, .5)))
    body = (block((.95, -2.6, 1.1, .8), (1.3, -2.95, 1.2, 1.06))
            + block((1.3, -2.95, 1.2, 1.06), (1.98, -2.55, .78, .78)))
    gun = rod((.2, 2.16, 0), (1.35, 2.26, 0), .03, GUNMETAL, 6) + muzzle(1.35, 2.26)
    crew = _helmets([(-.2, 2.1, 0), (-1.1, 2.02, .42), (-1.8, 2.02, .42), (-1.4, 2.02, -.42)])
    return bonnet + body + both_sides(side) + shield + gun + crew


def m3_half_track():
    side = (_half_track_gear(4, "bogies", 1.45) + _wing(2.05, .48, .55, 1.05)
            + headlamp(2.6, 1.25, .72, .09))
    side += (_side_sign("star", -.9, 1.45, 1.01, .38)
             + rod((-2.6, 1.8, 1.06), (-1.5, 1.8, 1.06), .13, TARPAULIN))
    side += patch([(1.02, 1.7, .15), (1.02, 1.7, .7), (.99, 1.82, .7), (.99, 1.82, .15)], "ink")
    body = block((.92, -2.9, 1.15, 1), (1.95, -2.9, .95, 1))
    bonnet = block((.65, 1, 2.7, .6), (1.55, 1, 2.65, .55))
    roller = rod((3, .68, -.45), (3, .68, .45), .19, IRON) + box(2.6, 3.05, .55, .7, -.85, .85)
    gun = (rod((.3, 1.9, .3), (.3, 2.4, .3), .05, IRON)
           + move(browning(), .3, 2.45, .3, tilt=16, scale=1.4))
    crew = _helmets([(-.7, 2.05, .3), (-1.5, 2.02, .55), (-2.2, 2.02, .55)])
    return body + bonnet + both_sides(side) + _grille(2.71, .85, 1.45, .45, 4) + roller + gun + crew


def lorry(mark, load):
    """A six-wheeler; the load stands on the origin, which is the middle of its bed."""
    side = join(tyre(x, .48, .68, .48, .3) for x in (2, -1, -2.05)) + _wing(2, .48, .5, 1.02)
    side += headlamp(2.55, 1.3, .66) + _side_sign(mark, .65, 1.22, .86, .22)
    side += patch([(.28, 1.58, .85), (1.1, 1.58, .85), (1, 2.02, .79), (.28, 2.02, .79)], GLASS)
    side += patch([(1.235, 1.6, .05), (1.235, 1.6, .74), (1.125, 2.02, .7), (1.125, 2.02, .05)],
                  GLASS)
    cab = block((.7, .1, 1.25, .85), (1.52, .1, 1.25, .85), (2.08, .1, 1.1, .77),
                (2.18, .2, .95, .62))
    bonnet = block((.7, 1.25, 2.62, .5), (1.38, 1.25, 2.6, .5), (1.52, 1.25, 2.5, .34))
    return (cab + bonnet + both_sides(side) + _grille(2.63, .8, 1.34, .4, 6)
            + box(2.75, 2.85, .55, .7, -.95, .95, IRON) + box(-2.7, 2.75, .55, .75, -.42, .42, IRON)
            + box(-2.8, 0, 1.02, 1.14, -1, 1) + move(load, -1.4, 1.14))


def _bed_walls():
    return both_sides(join(box(-1.4, 1.4, y, y + .16, .95, 1) for y in (.02, .21, .4)))


def anti_aircraft_lorry():
    gun = (rod((0, 0, 0), (.85, 0, 0), .085) + rod((.85, 0, 0), (1.15, 0, 0), .03, GUNMETAL, 6)
           + box(-.5, 0, -.08, .09, -.06, .06, GUNMETAL) + box(-.35, -.05, -.42, -.1, -.07, .07)
           + muzzle(1.15))
    battery = join(move(gun, z=z) for z in (-.45, -.15, .15, .45))
    return lorry("red star", _bed_walls() + upright([(0, .5), (1.4, .1)], IRON, 8)
                 + move(battery, 0, 1.65, tilt=46, yaw=-15, scale=1.35))


def katyusha():
    rail = box(-1.9, 2.9, -.05, .05, -.03, .03, IRON) + move(rocket(GUNMETAL), -.6, .14, scale=1.25)
    rack = (join(move(rail, z=z * .3) for z in range(-3, 4)) + muzzle(2.9)
            + join(rod((x, -.1, -1), (x, -.1, 1), .05) for x in (-1.4, .2, 1.8)))
    frame = both_sides(
        pipe([(-1.1, 0, .7), (-1, .72, .7), (.9, 0, .7), (.7, 1.4, .7), (-1, .72, .7)], .05))
    return lorry("red star", frame + move(rack, .2, 1.35, tilt=23))


def radar_dish():
    """It looks along x, and pivots on the origin."""
    radius = 1.75
    dish = lengthwise([(-.45, .15), (-.32, radius * .5), (-.12, radius * .82), (.1, radius)], STEEL,
                      22)
    ribs = join(rod((.12, 0, 0), (.12, *polar(radius, angle)), .022, IRON, 4, False)
                for angle in range(0, 360, 30))
    rings = join(move(hoop(radius * size, .025, IRON), .12, yaw=90) for size in (.36, .7, 1))
    feed = (rod((0, 0, 0), (1.2, 0, 0), .05, IRON) + egg((1.1, 0, 0), (1.5, 0, 0), .18, "#8dffa8")
            + muzzle(1.3))
    return dish + ribs + rings + feed


def radar_lorry():
    return lorry("cross", box(-1.35, 1.3, 0, 1, -.95, .95) + upright([(1, .45), (2.3, .2)])
                 + move(radar_dish(), .3, 2.7, tilt=22, yaw=12))


def bicycle():
    crank, seat, head = (0, .32, 0), (-.22, .88, 0), (.45, .92, 0)
    back, front = (-.5, .35, 0), (.62, .35, 0)
    frame = (pipe([crank, seat, head, crank, back, seat], .018, GUNMETAL)
             + pipe([front, head, (.42, 1.06, 0)], .018, GUNMETAL))
    wheels = join(move(spoked_wheel(.33, .024, STEEL, 12, .004), *hub) for hub in (back, front))
    handlebar = rod((.45, 1.07, -.28), (.45, 1.07, .28), .014, STEEL)
    saddle = egg((-.36, .9, 0), (-.1, .9, 0), .05, LEATHER, 1.6)
    bedroll = rod((-.58, .8, -.2), (-.58, .8, .2), .1, TARPAULIN)
    return frame + wheels + handlebar + saddle + bedroll


def skis():
    ski = slab([(-.9, 0), (.9, 0), (.9, .025), (-.9, .025)], -.045, .045, "#b07840") \
        + slab([(.9, 0), (1.12, .1), (1.11, .12), (.9, .025)], -.045, .045, "#b07840")
    return (move(ski, .35, 0, .16) + move(ski, -.3, 0, -.12)
            + rod((-.3, 1, -.25), (-.95, 0, -.35), .012, RUBBER, 5))
