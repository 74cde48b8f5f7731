"""Shells, bombs, rockets, mines and grenades."""
from kit.draw import BRASS, RED, WOOD, polar
from models.parts import COPPER, GUNMETAL, IRON, RUBBER, SACKING, STEEL, YELLOW
from solid.shapes import box, join, lengthwise, move, rod, slab, upright


def fins(back, front, reach, paint="paint", thickness=.01):
    fin = slab([(back, 0), (front, 0), (back + (front - back) * .45, reach), (back, reach)],
               -thickness, thickness, paint)
    return join(move(fin, roll=angle) for angle in (45, 135, 225, 315))


def projectile(tip=RED, body=IRON):
    """The part of a shell that flies."""
    return (upright([(.6, .082), (.65, .082)], COPPER)
            + upright([(.65, .077), (.8, .074), (.88, .058)], body)
            + upright([(.88, .058), (.97, .028), (1.04, .004)], tip))


def shell(tip=RED, body=IRON):
    """A metre tall, standing on its base."""
    case = upright([(0, .115), (.03, .115), (.031, .1), (.52, .095), (.6, .078)], BRASS)
    return case + projectile(tip, body)


def bomb(paint="#5a6444"):
    casing = [(-1.1, .05), (-.37, .25), (-.05, .28), (.48, .28), (.75, .22), (.94, .1), (1, .03)]
    return (lengthwise(casing, paint, 16) + rod((.32, 0, 0), (.46, 0, 0), .287, YELLOW, 16)
            + fins(-1.25, -.55, .36, paint) + rod((1, 0, 0), (1.1, 0, 0), .035, BRASS, 6))


def rocket(head=YELLOW, body=STEEL):
    return (rod((-.8, 0, 0), (.45, 0, 0), .065, body) + fins(-.82, -.48, .22, body)
            + lengthwise([(.45, .072), (.7, .072), (.85, .045), (.95, .005)], head, 10))


def torpedo():
    body = lengthwise([(-2.5, .06), (-1.5, .25), (1.5, .25)], STEEL, 16)
    warhead = lengthwise([(1.5, .255), (2.1, .25), (2.35, .18), (2.48, .04)], RUBBER, 16)
    band = rod((1.3, 0, 0), (1.45, 0, 0), .257, RED, 16)
    tail = fins(-2.6, -1.7, .55, "#c09a58", .02) + fins(-2.75, -2.64, .22, BRASS)
    return body + warhead + band + tail


def mortar_bomb():
    return (lengthwise([(-.14, .014), (-.04, .036), (.05, .044), (.12, .03), (.15, .008)],
                       "#a8442c", 10)
            + fins(-.18, -.09, .045, IRON, .003))


def stick_grenade():
    handle = [(0, .05), (.06, .05), (.061, .04), (.25, .045), (.45, .032), (.66, .045)]
    return (upright(handle, "#c8a060", 12) + upright([(-.01, .052), (.06, .052)], IRON, 12)
            + upright([(.66, .06), (.68, .104), (.7, .104), (.701, .096), (.97, .096), (1, .08)]))


def bounding_mine():
    prongs = join(rod((0, .62, 0), (x, .8, z), .01, STEEL, 5)
                  for x, z in (polar(.08, angle) for angle in (0, 120, 240)))
    return (upright([(0, .17), (.36, .17), (.361, .18), (.4, .18)]) + prongs
            + upright([(.4, .04), (.5, .04), (.501, .024), (.64, .024)], BRASS, 8))


def plate_mine():
    return (upright([(0, .4), (.1, .4), (.17, .33), (.19, .2)], count=20)
            + upright([(.19, .18), (.24, .17)], GUNMETAL)
            + upright([(.24, .05), (.27, .05)], RED, 8))


def magnetic_mine():
    magnet = box(.42, .64, .03, .17, -.11, .11, STEEL) + box(.64, .7, .03, .17, -.11, .11, RED)
    fuse = rod((.4, .1, 0), (.72, .1, 0), .045, BRASS) + rod((.72, .1, 0), (.8, .1, 0), .06, BRASS)
    return (upright([(0, .38), (.04, .46), (.16, .46), (.21, .38), (.23, .1)], SACKING, 22)
            + upright([(.2, .2), (.24, .19)], WOOD) + move(fuse, yaw=45)
            + join(move(magnet, yaw=angle) for angle in range(0, 360, 90)))


def drop_tank():
    shape = [(-1.3, .02), (-.7, .24), (0, .37), (.5, .38), (.9, .28), (1.1, .14), (1.16, .02)]
    straps = join(rod((x, 0, 0), (x + .06, 0, 0), radius, IRON, 18)
                  for x, radius in ((-.1, .372), (.5, .388)))
    pylon = slab([(-.4, .3), (.6, .3), (.5, .66), (-.5, .66)], -.04, .04)
    return (lengthwise(shape, STEEL, 18) + straps + pylon + fins(-1.3, -.75, .34, STEEL)
            + lengthwise([(.9, .285), (1.1, .145), (1.165, .02)], YELLOW, 18))
