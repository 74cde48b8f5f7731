"""The family of tracked fighting vehicles: a hull, with a turret or a casemate on it."""
import math
from dataclasses import dataclass

from kit.draw import WOOD, polar
from models.parts import (IRON, TARPAULIN, aerial, barrel, headlamp, hoop, mudguard, rivets, track)
from solid.shapes import (block, both_sides, box, decal, egg, join, lathe, loft, move, patch, rod,
                          slab)
from solid.vectors import add, between, unit


@dataclass(frozen=True)
class Hull:
    half: float = 3  # of its length
    beam: float = 1.4  # half its width
    track: float = 1.05  # the height of the tracks
    deck: float = 1.65
    step: float = 0  # the length of flat nose before the front plate
    glacis: float = 1.1  # how far the front plate leans back
    lean: float = .1  # how far the sides lean in
    narrow: bool = False  # sits between the tracks, not over them
    wheels: int = 6
    suspension: str = "large"
    extras: tuple = ()  # keys of HULL_EXTRAS

    @property
    def nose(self):
        return self.half - .15

    @property
    def side(self):
        return self.beam - (.5 if self.narrow else .06)

    @property
    def waist(self):
        return self.track + .08

    def on_front(self, height, z, out=0):
        """A point on the front plate, a share `height` of the way up it."""
        rise = self.deck - self.waist
        foot = (self.nose - self.step - self.glacis * height, self.waist + rise * height, z)
        return add(foot, unit((rise, self.glacis, 0)), out)


@dataclass(frozen=True)
class Turret:
    length: float = 1.15  # half of it
    width: float = .95  # likewise
    height: float = .8
    plan: str = "cast"  # a key of PLANS
    taper: float = .84  # the size of its roof
    x: float = .15
    traverse: float = 0
    mantlet: str = "roller"  # or "plate", "snout"
    extras: tuple = ("cupola",)  # keys of TURRET_EXTRAS


@dataclass(frozen=True)
class Casemate:
    back: float
    front: float
    height: float  # above the tracks
    glacis: float
    lean: float = .25
    open: bool = False
    mantlet: str = "snout"


def _rounded(squareness):
    def bulge(v):
        return math.copysign(abs(v) ** (2 / squareness), v)
    return [(bulge(c), bulge(s)) for c, s in (polar(1, a + 9) for a in range(0, 360, 18))]


def _symmetric(half):
    return half + [(x, -z) for x, z in half[::-1]]


PLANS = {
    "cast": _rounded(2.4),
    "drum": _rounded(2),
    "box": _symmetric([(1, .85), (.85, 1), (-.8, 1), (-1, .7)]),
    "hexagon": _symmetric([(1, .52), (.05, 1), (-1, .6)]),
    "wedge": _symmetric([(1, .62), (-.25, 1), (-1, .82)]),
    "horseshoe": _symmetric([(1, .82)] + [polar(1, a) for a in range(80, 180, 18)]),
}


def _front_panel(hull, low, high, left, right, paint="paint", thickness=.06):
    corners = ((low, left), (high, left), (high, right), (low, right))
    return loft([[hull.on_front(height, z, out) for height, z in corners]
                 for out in (0, thickness)], paint)


def _skirts(hull):
    width = hull.half * .32
    plates = [box(i * width + .02, (i + 1) * width - .02, hull.track * .62, hull.deck + .08,
                  hull.beam + .14, hull.beam + .17) for i in (-2.7, -1.7, -.7, .3)]
    prow = slab([(1.3 * width, hull.track * .62), (2.3 * width, hull.track * .8),
                 (2.3 * width, hull.waist + .1), (1.3 * width, hull.deck + .08)],
                hull.beam + .14, hull.beam + .17)
    return both_sides(join(plates) + prow)


def _riveting(hull):
    front = join(rivets(hull.on_front(height, -hull.side + .1),
                        hull.on_front(height, hull.side - .1), 8, (1, .4, 0))
                 for height in (.1, .9))
    y, z = hull.deck - .08, hull.side - hull.lean * .85
    return (front
            + both_sides(rivets((.6 - hull.half, y, z), (hull.on_front(1, 0)[0], y, z), 10,
                                (0, 0, 1))))


def _pontoon(hull):
    """The boat's bow that floats an amphibian."""
    def section(y, reach, width):
        return [(hull.nose - 1.2, y, width), (hull.nose + reach * .55, y, width * .8),
                (hull.nose + reach, y, 0), (hull.nose + reach * .55, y, -width * .8),
                (hull.nose - 1.2, y, -width)]
    return loft([section(.55, .7, hull.beam * .55), section(hull.deck - .12, 1.9, hull.beam)],
                "paint")


HULL_EXTRAS = {
    "skirts": _skirts,
    "rivets": _riveting,
    "pontoon": _pontoon,
    "links": lambda hull: join(_front_panel(hull, .2, .7, z, z + .22, IRON)
                               for z in (-.8, -.54, -.28)),
    "hatch": lambda hull: _front_panel(hull, .3, .88, -.75, -.1, thickness=.1),
    "visor": lambda hull: (_front_panel(hull, .35, .8, -.72, -.2, thickness=.08)
                           + _front_panel(hull, .52, .63, -.66, -.26, "ink", .09)),
    "drums": lambda hull: both_sides(join(
        rod((x, hull.deck - .05, hull.side), (x + .85, hull.deck - .05, hull.side), .24, count=12)
        for x in (.3 - hull.half, 1.25 - hull.half))),
    "stowage": lambda hull: join(egg((x - hull.half, hull.deck + .15, -.9),
                                     (x - hull.half, hull.deck + .15, .9), .26, TARPAULIN)
                                 for x in (.7, 1.1)),
}


def _bow_gun(hull):
    port = hull.on_front(.52, hull.side * .42)
    return (egg(add(port, (-.17, 0, 0)), add(port, (.17, 0, 0)), .17)
            + rod(port, add(port, (.5, .02, 0)), .035, IRON, 6))


def chassis(hull):
    half, beam, waist, tail = hull.half, hull.beam, hull.waist, .2 - hull.half
    side = track(half, hull.track, beam - .52, beam + .04, hull.wheels, hull.suspension)
    side += mudguard([(tail - .2, waist + .04), (half - .15, waist + .04),
                      (half + .18, waist - .14)],
                     beam - .56, beam + .08)
    side += headlamp(hull.nose - .12, waist + .18, beam - .4)
    side += box(hull.nose - .15, hull.nose + .12, waist - .38, waist - .22, .42, .5, IRON)
    side += rod((-.9, waist + .14, beam), (.7, waist + .14, beam), .04, WOOD, 6)
    side += box(.65, 1, waist + .05, waist + .24, beam - .08, beam + .03, IRON)
    tub = slab([(hull.nose, waist), (hull.nose + .04, waist - .25), (hull.nose - .5, .36),
                (tail + .3, .36), (tail, waist)], .55 - beam, beam - .55)
    front = hull.nose - hull.step
    body = block((waist, tail, front, hull.side),
                 (hull.deck, tail + .3, front - hull.glacis, hull.side - hull.lean))
    return tub + body + both_sides(side) + join(HULL_EXTRAS[name](hull) for name in hull.extras)


def _mounted_gun(gun, mantlet, size):
    """A gun in a mantlet about `size` tall, pivoting on the origin."""
    shields = {
        "roller": rod((0, 0, -size * .62), (0, 0, size * .62), size * .38, count=14),
        "plate": box(-.1, .2, -size * .4, size * .4, -size * .85, size * .85),
        "snout": lathe((-.3, 0, 0), (.75, 0, 0),
                       [(0, size * .46), (.45, size * .42), (.8, size * .26),
                        (1, gun.bore * 1.9)]),
    }
    return move(shields[mantlet] + barrel(gun), tilt=gun.elevation)


def cupola(x, y, z):
    drum = lathe((x, y, z), (x, y + .26, z), [(0, .33), (.7, .33), (.71, .37), (1, .28)])
    return drum + move(rod((0, 0, 0), (.05, 0, 0), .27, count=12), x - .38, y + .46, z, tilt=15)


def _roof_gun(turret):
    x, y, z = -turret.length * .35, turret.height, -turret.width * .35
    gun = box(-.25, .25, -.06, .07, -.05, .05, IRON) + rod((.2, 0, 0), (1.1, 0, 0), .028, IRON, 6)
    return rod((x, y, z), (x, y + .45, z), .035, IRON, 6) + move(gun, x, y + .5, z, tilt=14)


def _ring_aerial(turret):
    radius, y = turret.width * 1.08, turret.height + .12
    posts = [rod((x * .78, y - .3, z * .78), (x, y, z), .02, IRON, 4)
             for x, z in (polar(radius, angle) for angle in range(45, 360, 54))]
    return move(hoop(radius, .03, IRON, (40, 320)), y=y, roll=90) + join(posts)


def _open_top(turret):
    size = turret.taper * .88
    return patch([(x * turret.length * size, turret.height + .01, z * turret.width * size)
                  for x, z in PLANS[turret.plan]], "ink")


TURRET_EXTRAS = {
    "cupola": lambda t: cupola(-t.length * .28, t.height, t.width * .3),
    "hatches": lambda t: both_sides(move(rod((0, 0, 0), (.05, 0, 0), .27, count=12),
                                         0, t.height + .24, .31, tilt=-8)),
    "bustle": lambda t: block((t.height * .25, -t.length - .35, -t.length * .6, t.width * .58),
                              (t.height * .92, -t.length - .5, -t.length * .6, t.width * .52)),
    "whip": lambda t: aerial(-t.length * .6, t.height, -t.width * .5),
    "roof gun": _roof_gun, "ring aerial": _ring_aerial, "open": _open_top,
}


def _flank(turret):
    """How far out the side wall stands, half way up, at the middle of the turret."""
    plan = PLANS[turret.plan]
    (ax, az), (bx, bz) = next((a, b) for a, b in zip(plan, plan[1:]) if a[0] > 0 >= b[0])
    return (az + (bz - az) * ax / (ax - bx)) * turret.width


def turret_with_gun(mark, turret, gun):
    """It stands on the origin."""
    tall, taper = turret.height, turret.taper
    levels = [(0, 1), (1, taper)]
    if turret.plan == "cast":
        levels = [(0, .88), (.14, 1), (.8, (1 + taper) / 2 - .02), (1, taper - .08)]
    shell = loft([[(x * turret.length * size, y * tall, z * turret.width * size)
                   for x, z in PLANS[turret.plan]] for y, size in levels], "paint")
    middle, radius, wall = (1 + taper) / 2, tall * .33, _flank(turret)
    sign = decal(mark, (0, tall * .5, wall * middle + .045), (radius, 0, 0),
                 (0, radius, -radius * wall * (1 - taper) / tall))
    return (shell + both_sides(sign) + join(TURRET_EXTRAS[name](turret) for name in turret.extras)
            + move(_mounted_gun(gun, turret.mantlet, tall), turret.length * middle - .08,
                   tall * .48))


def tank(mark, hull, turret, gun):
    head = move(turret_with_gun(mark, turret, gun), turret.x, hull.deck, yaw=turret.traverse)
    return chassis(hull) + _bow_gun(hull) + head


def _open_walls(low, high):
    """The front and the sides of a roofless box between two (y, back, front, half width) levels."""
    def wall(corners):
        return loft([corners, [add(point, (-.04, 0, -.04)) for point in corners]], "paint")
    (y0, back0, front0, z0), (y1, back1, front1, z1) = low, high
    flank = wall([(back0, y0, z0), (front0, y0, z0), (front1, y1, z1),
                  between((back1, y1, z1), (back0, y0, z0), .25)])
    return (both_sides(flank)
            + wall([(front0, y0, z0), (front0, y0, -z0), (front1, y1, -z1), (front1, y1, z1)]))


def assault_gun(mark, hull, casemate, gun):
    """A turretless vehicle, with its gun in the front plate."""
    side, roof = hull.beam - .05, hull.waist + casemate.height
    low = (hull.waist, casemate.back, casemate.front, side)
    high = (roof, casemate.back + .15, casemate.front - casemate.glacis, side - casemate.lean)
    if casemate.open:
        walls = _open_walls(low, high)
    else:
        walls = block(low, high) + cupola(casemate.back + .8, roof, side * .4)
    radius = min(.36, casemate.height * .3)
    sign = decal(mark, ((casemate.back + high[2]) / 2, hull.waist + casemate.height * .52,
                        side - casemate.lean * .52 + .01),
                 (radius, 0, 0), (0, radius, -radius * casemate.lean / casemate.height))
    cannon = move(_mounted_gun(gun, casemate.mantlet, .62 + gun.bore * 2.6),
                  casemate.front - casemate.glacis * .6, hull.waist + casemate.height * .6)
    return chassis(hull) + walls + both_sides(sign) + cannon + aerial(casemate.back + .3, roof, -.8)
