"""Materials, and the pieces that many machines share."""
import math
from dataclasses import dataclass

from kit.draw import polar
from solid.shapes import box, join, lathe, lengthwise, marker, move, rod, slab
from solid.vectors import add, between, sides

IRON, GUNMETAL, RUBBER, STEEL = "#5c5c60", "#474c56", "#2b2a2c", "#b4bcc0"
LEATHER, WEBBING, TARPAULIN, SACKING = "#54361f", "#b9a574", "#9a9064", "#c0a874"
GLASS, COPPER, CONCRETE, YELLOW, WHITEWASH = "#9fd3dc", "#b5622f", "#a8a698", "#f2b632", "#dfe2dc"
LINK_LENGTH = .26


@dataclass(frozen=True)
class Gun:
    length: float = 3
    bore: float = .095  # the barrel's outer radius
    brake: bool = False
    elevation: float = 9


def muzzle(x, y=0, z=0):
    return marker("muzzle", (x, y, z), (x + 1, y, z))


def barrel(gun, paint="paint"):
    """Its breech is at the origin; the caller elevates it."""
    length, bore = gun.length, gun.bore
    tube = [(0, 1.8), (length * .2, 1.6), (length * .205, 1.2)]
    if gun.brake:
        tip = [(length - back * bore, radius)
               for back, radius in ((4.6, .85), (4.5, 1.5), (2.8, 1.6), (2.7, 1.05), (1.9, 1.05),
                                    (1.8, 1.55), (0, 1.4))]
    else:
        tip = [(length - bore * 1.6, .88), (length - bore * 1.5, 1.1), (length, 1.1)]
    return (lengthwise([(x, radius * bore) for x, radius in tube + tip], paint, 12)
            + rod((length, 0, 0), (length + .01, 0, 0), bore * .72, "ink") + muzzle(length))


def stud(point, outward, radius=.03, paint="paint"):
    return lathe(point, add(point, outward, radius), [(0, radius), (1, radius * .6)], paint, 5)


def rivets(start, end, count, outward, radius=.035):
    return join(stud(between(start, end, (i + .5) / count), outward, radius) for i in range(count))


def road_wheel(x, y, z, radius, depth=.2):
    """A dished wheel whose inner face is at z."""
    face, count = z + depth, 14 if radius > .25 else 10
    wheel = (rod((x, y, z), (x, y, face), radius, RUBBER, count)
             + rod((x, y, face), (x, y, face + .025), radius * .8, "paint", count)
             + lathe((x, y, face), (x, y, face + .12), [(0, radius * .32), (1, radius * .16)],
                     count=7))
    return wheel


def tyre(x, y, z, radius, depth=.26):
    tread = [(0, .82), (.2, 1), (.8, 1), (1, .82)]
    hub = [(0, .56), (.2, .52), (.21, .26), (1, .16)]
    return (lathe((x, y, z), (x, y, z + depth), [(t, r * radius) for t, r in tread], RUBBER, 18)
            + lathe((x, y, z + depth), (x, y, z + depth + .1), [(t, r * radius) for t, r in hub]))


def hoop(radius, thickness, paint, arc=(0, 360), steps=16):
    """A ring about the origin, standing in the side view."""
    points = [(*polar(radius, arc[0] + (arc[1] - arc[0]) * i / steps), 0) for i in range(steps + 1)]
    return join(rod(a, b, thickness, paint, 5, inked=False) for a, b in zip(points, points[1:]))


def spoked_wheel(radius, rim=.035, paint="paint", spokes=10, spoke=.02):
    return (hoop(radius, rim, RUBBER)
            + rod((0, 0, -rim * 1.6), (0, 0, rim * 1.6), radius * .16, paint)
            + join(rod((0, 0, 0), (*polar(radius, 360 * i / spokes), 0), spoke, paint, 4,
                       inked=False)
                   for i in range(spokes)))


def _bogies(half, top, z, count):
    """Small wheels sprung in pairs, with return rollers above."""
    span = half - top * .85
    pitch = 2 * span / (count - 1)
    radius = min(pitch * .46, top * .27)
    places = [i * pitch - span for i in range(count)]
    gear = join(road_wheel(x, radius + .11, z, radius) for x in places)
    for x in places[:-1:2]:
        middle = x + pitch / 2
        gear += slab([(x, radius + .05), (x + pitch, radius + .05), (middle + .12, top * .66),
                      (middle - .12, top * .66)], z + .1, z + .26)
        gear += road_wheel(middle, top - .2, z, .13)
    return gear


def _large_wheels(half, top, z, count, interleaved):
    span = half - top * .92
    pitch = 2 * span / (count - 1)
    radius = top * .42 if interleaved else min(pitch * .48, top * .44)
    return join(road_wheel(i * pitch - span, radius + .11,
                           z - (.16 if interleaved and i % 2 else 0), radius,
                           .14 if interleaved else .2)
                for i in range(count))


def track(half, top, inner, outer, wheels, suspension="large"):
    """The right-hand run of links round its wheels: "large", "interleaved" or "bogies"."""
    end = top * .3
    loop = ([polar(end, angle, half - end, top - end) for angle in (90, 55, 20, -15, -50)]
            + [(half - top * .95, .06), (top * .9 - half, .06)]
            + [polar(end, angle, end - half, top - end) for angle in (230, 195, 160, 125, 90)])
    model = slab(loop, inner + .05, outer - .36, RUBBER)
    for a, b in sides(loop):
        count = max(1, round(math.dist(a, b) / LINK_LENGTH))
        link = box(0, math.dist(a, b) / count * .78, -.06, .05, inner, outer, IRON)
        slope = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        for i in range(count):
            model += move(link, *between((*a, 0), (*b, 0), i / count), tilt=slope)
    if suspension == "bogies":
        model += _bogies(half, top, outer - .28, wheels)
    else:
        model += _large_wheels(half, top, outer - .24, wheels, suspension == "interleaved")
    return (model
            + join(road_wheel(x, top - end, outer - .3, end * .85)
                   for x in (half - end, end - half)))


def headlamp(x, y, z, radius=.11):
    return (rod((x - radius * 1.3, y, z), (x, y, z), radius)
            + rod((x, y, z), (x + .02, y, z), radius * .78, "sun"))


def mudguard(profile, inner, outer):
    """A thin sheet that follows the (x, y) points."""
    return join(slab([a, b, (b[0], b[1] - .04), (a[0], a[1] - .04)], inner, outer)
                for a, b in zip(profile, profile[1:]))


def aerial(x, y, z, height=1.2):
    return rod((x, y, z), (x - height * .14, y + height, z), .012, IRON, 4)
