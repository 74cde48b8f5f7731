"""The family of aircraft: a fuselage, a wing, a tail, engines and what hangs underneath."""
from dataclasses import dataclass

from kit.draw import PAPER, RED, polar
from models.ordnance import bomb, rocket, torpedo
from models.parts import GLASS, IRON, RUBBER
from solid.shapes import (both_sides, decal, egg, join, lathe, lengthwise, loft, marker, move,
                          patch, rod, slab, warp)

AEROFOIL = [(0, 0), (.05, .04), (.25, .062), (.65, .045), (1, 0), (.6, -.025), (.2, -.04),
            (.04, -.025)]
WING_ROOT = 1.75  # the x of its leading edge


@dataclass(frozen=True)
class Wing:
    span: float = 5.4  # of one side
    chord: float = 2.3
    taper: float = .45  # the share of the chord lost at the tip
    sweep: float = .45  # how far back the tip's leading edge lies
    dihedral: float = .09
    height: float = -.35
    gull: float = 0  # how far the crank of an inverted gull wing dips
    square: bool = False  # the tips
    tips: str = "paint"

    def station(self, share, size=1):
        """The (leading edge x, chord, y, z) at a share of the span."""
        chord = self.chord * (1 - self.taper * share)
        dip = self.gull * min(share / .3, (1 - share) / .7)
        return (WING_ROOT - self.sweep * share - chord * (1 - size) * .45, chord * size,
                self.height + self.span * share * self.dihedral - dip, self.span * share)


@dataclass(frozen=True)
class Aircraft:
    wing: Wing = Wing()
    length: float = 5  # from the wing to the tail
    girth: float = .58
    nose: str = "inline"  # a key of NOSES
    cowl: str = "paint"
    spinner: str = IRON
    canopy: str = "framed"  # a key of CANOPIES
    tail: str = "single"  # or "twin", "booms"
    fin: float = 1.6  # its height
    rudder: str = "paint"
    engines: tuple = ()  # where they hang, as shares of the span
    engine: str = "radial"  # or "inline", "jet"
    extras: tuple = ()  # keys of EXTRAS


def surface(stations, paint="paint"):
    """Stations are (leading edge x, chord, y, z)."""
    return loft([[(x - u * chord, y + v * chord, z) for u, v in AEROFOIL]
                 for x, chord, y, z in stations], paint)


def _half_wing(wing, mark):
    tip = [(.97, .95), (1, .7)] if wing.square else [(.94, .82), (.985, .5), (1, .18)]
    model = surface([wing.station(share) for share in (0, .3, .86)])
    model += surface([wing.station(.86)] + [wing.station(*step) for step in tip], wing.tips)
    x, chord, y, z = wing.station(.7)
    radius, rise = chord * .36, wing.dihedral + wing.gull / wing.span / .7
    model += decal(mark, (x - chord * .44, y + chord * .064, z), (0, rise * radius, radius),
                   (radius, .012, 0))
    model += decal(mark, (x - chord * .44, y - chord * .043, z), (0, -rise * radius, -radius),
                   (radius, 0, 0))
    hinge = [(x - chord * .76, y + chord * .033, z)
             for x, chord, y, z in map(wing.station, (.3, .86))]
    return model + rod(*hinge, .014, "ink", 3, inked=False)


def _propeller(x, radius):
    return marker("propeller", (x, 0, 0), (x, radius, 0), (x, 0, radius))


def _spinner(radius, length, paint):
    return lengthwise([(0, radius), (length * .4, radius * .8), (length * .8, radius * .36),
                       (length, .02)],
                      paint)


def _radial(radius, cowl, spinner):
    """Every engine has its back at the origin."""
    shell = [(0, 1.02), (.6, 1.05), (.85, .96), (.95, .78)]
    cylinders = join(rod((.96, 0, 0), (.96, *polar(radius * .62, angle)), radius * .07, IRON, 4,
                         False)
                     for angle in range(0, 360, 40))
    return (lengthwise([(x, r * radius) for x, r in shell], cowl, 18) + cylinders
            + rod((.95, 0, 0), (.96, 0, 0), radius * .66, RUBBER, 16)
            + move(_spinner(radius * .3, .5, spinner), .96) + _propeller(1.15, .45 + radius * 1.5))


def _inline(radius, cowl, spinner):
    exhausts = join(rod((x, radius * .2, radius * .6), (x - .12, radius * .2, radius * 1.04), .045,
                        RUBBER, 5)
                    for x in (.2, .38, .56, .74))
    return (lengthwise([(0, radius), (.7, radius * .86), (1.35, radius * .52)], cowl, 18)
            + both_sides(exhausts) + move(_spinner(radius * .5, .75, spinner), 1.35)
            + _propeller(1.55, .5 + radius * 1.5))


def _jet(radius, cowl, spinner):
    pod = [(-2.6, .55), (-1.8, .95), (0, 1.08), (.7, .95), (.9, .78)]
    return (lengthwise([(x, r * radius) for x, r in pod], cowl, 16)
            + rod((.9, 0, 0), (.91, 0, 0), radius * .66, "ink", 14)
            + move(_spinner(radius * .28, .25, spinner), .9) + marker("exhaust", (-2.6, 0, 0)))


def _glazed(radius, cowl, _):
    frames = join(lengthwise([(x, r * radius), (x + .06, r * radius * .98)], cowl, 14)
                  for x, r in ((1.35, .79), (1.8, .56)))
    return (lengthwise([(0, radius), (.9, radius * .9)], cowl, 18) + frames
            + lengthwise([(.9, radius * .89), (1.4, radius * .75), (1.85, radius * .5),
                          (2.1, radius * .15)],
                         GLASS))


def _solid(radius, cowl, _):
    return lengthwise([(0, radius), (.9, radius * .86), (1.7, radius * .55), (2.3, radius * .1)],
                      cowl, 18)


NOSES = {"radial": _radial, "inline": _inline, "jet": _jet, "glazed": _glazed, "solid": _solid}


def _greenhouse(back, front, radius, frames, girth):
    y = girth * .82
    profile = [(back - .5, .15), (back, .88), (back + .3, 1), (front - .3, 1), (front, .85),
               (front + .45, .2)]
    glass = lengthwise([(x, r * radius) for x, r in profile], GLASS, 12, .8)
    bars = join(lathe((x, 0, 0), (x + .07, 0, 0), [(0, radius * 1.03), (1, radius * 1.03)], "paint",
                      12, .82, False)
                for x in [back + .25 + (front - back - .55) * i / (frames - 1)
                          for i in range(frames)])
    return move(glass + bars, y=y)


def _open_cockpit(girth, x=0):
    return (_pilot(x, girth + .14) + egg((x + .3, girth, 0), (x + .7, girth, 0), .24, GLASS)
            + egg((x - 1.6, girth * .72, 0), (x - .1, girth * .95, 0), .2))


def _pilot(x, y):
    """A pilot, as far as he shows."""
    return (egg((x, y - .2, 0), (x, y + .2, 0), .18, "#6a4228")
            + egg((x + .08, y - .16, 0), (x + .08, y + .08, 0), .13, "#e3a877"))


CANOPIES = {
    "framed": lambda girth: (_greenhouse(-.5, .8, .42, 3, girth)
                             + egg((-3.4, girth * .45, 0), (0, girth * .85, 0), .36)),
    "long": lambda girth: _greenhouse(-1.7, 1.1, .42, 6, girth),
    "bubble": lambda girth: egg((-1, girth * .8, 0), (1.3, girth * .92, 0), .48, GLASS, .8, 14),
    "flight deck": lambda girth: _greenhouse(1.3, 2.3, girth * .55, 3, girth * .85),
    "open": _open_cockpit,
    "tandem": lambda girth: _open_cockpit(girth) + _open_cockpit(girth * .9, -1.2),
    "none": lambda girth: [],
}


def _fin(x, height, paint):
    chord = 1.1 + height * .38
    fin = surface([(x + chord, chord, 0, 0), (x + chord * .62, chord * .64, 0, height * .78),
                   (x + chord * .42, chord * .32, 0, height)], paint)
    return warp(fin, lambda point: (point[0], point[2], -point[1]))


def _tail(craft):
    end, reach = -craft.length, craft.wing.span * .33
    if craft.tail == "single":
        plane = surface([(end + 1.35, 1.25, .3, 0), (end + 1.05, .85, .3, reach * .84),
                         (end + .8, .4, .3, reach)])
        return both_sides(plane) + move(_fin(end - .1, craft.fin, craft.rudder), y=.15)
    if craft.tail == "booms":
        reach = craft.wing.span * craft.engines[0]
    plane = surface([(end + 1.2, 1.1, .3, 0), (end + 1.1, .95, .3, reach)])
    fin = egg((end + .6, .3 - craft.fin * .4, reach), (end + .5, .3 + craft.fin * .75, reach), .6,
              craft.rudder, .1)
    return both_sides(plane + fin)


def _fuselage(craft, mark):
    girth = craft.girth
    end = -1.6 if craft.tail == "booms" else -craft.length
    shape = ((0, .12), (.12, .36), (.4, .76), (.62, 1), (.8, 1.04), (1, 1))
    body = lathe((end, .2, 0), (2.4, 0, 0), [(t, r * girth) for t, r in shape], count=18)
    body += (move(NOSES[craft.nose](girth, craft.cowl, craft.spinner), 2.4)
             + CANOPIES[craft.canopy](girth))
    if craft.tail == "booms":
        return body
    radius = girth * .55
    return (body
            + both_sides(decal(mark, (end * .6 + .96, .12, girth * .79), (radius, 0, radius * .1),
                               (0, radius, 0))))


def _nacelle(craft, share):
    x, chord, y, z = craft.wing.station(share)
    radius = .36 if len(craft.engines) > 1 else .45
    engine = NOSES[craft.engine](radius, "paint", craft.spinner)
    if craft.engine == "jet":
        return move(engine, x + .2, y - .42, z)
    end = (-craft.length, .3, z) if craft.tail == "booms" else (x - chord * 1.05, y, z)
    fairing = lathe(end, (x + .3, y, z), [(0, radius * .3), (.5, radius * .85), (1, radius)])
    return fairing + move(engine, x + .3, y, z)


def _under_wing(craft, share, drop):
    x, chord, y, z = craft.wing.station(share)
    return x - chord * .3, y - drop, z


def _spats(craft):
    top = _under_wing(craft, .3, 0)
    x, y, z = top[0] + .3, min(top[1], -.35) - 1.05, top[2]
    return both_sides(lathe((top[0], min(top[1], -.3), z), (x, y, z), [(0, .3), (1, .18)], wide=.45)
                      + egg((x - .85, y, z), (x + .5, y, z), .32, wide=.6)
                      + rod((x, y - .2, z - .08), (x, y - .2, z + .08), .3, RUBBER, 12))


def _wheels(craft):
    hub = (1.7, -craft.girth - .85, .95)
    legs = join(rod((x, -craft.girth * .7, .25), hub, .04, IRON, 5) for x in (1.1, 2.1))
    return both_sides(legs + rod(hub, (*hub[:2], 1.1), .34, RUBBER, 14)
                      + rod(hub, (*hub[:2], 1.12), .15))


def _floats(craft):
    x, y, z = _under_wing(craft, .27, 0)
    hull = lengthwise([(-3.4, .06), (-.6, .36), (1.8, .4), (2.8, .26), (3.2, .04)], wide=1.1)
    struts = join(rod((x + u, y, z), (x + u * 1.5, y - 1.3, z), .06, count=6) for u in (-.7, .5))
    return both_sides(move(hull, x, y - 1.45, z) + struts)


def _boat_hull(craft):
    keel = lengthwise([(-craft.length * .6, .1), (-1, .8), (2.6, .85), (4, .4), (4.4, .08)],
                      wide=.8)
    x, y, z = _under_wing(craft, .72, 0)
    outrigger = (egg((x - .9, y - 1.1, z), (x + .9, y - 1.1, z), .22)
                 + rod((x, y, z), (x, y - 1, z), .05, count=5))
    return move(keel, y=-.6) + both_sides(outrigger)


def _lower_wing(craft):
    upper = craft.wing
    lower = Wing(span=upper.span * .82, chord=upper.chord * .85, taper=upper.taper,
                 sweep=upper.sweep, dihedral=upper.dihedral, height=-craft.girth * .7)
    x, y, z = _under_wing(craft, .6, 0)
    foot = lower.station(.7)[2]
    struts = join(rod((x + u, y, z), (x + u - .25, foot, z), .045, IRON, 5) for u in (.25, -.6))
    wire = (rod((x, y, z), (x, lower.height, .4), .015, IRON, 3)
            + rod((x, y, .4), (x, foot, z), .015, IRON, 3))
    return both_sides(move(surface([lower.station(0), lower.station(.94), lower.station(1, .55)]),
                           -.25)
                      + struts + wire)


def _shark_mouth(craft):
    """The deep radiator under the nose, with a grin painted on it."""
    half = craft.girth * .84
    chin = slab([(1.9, -.45), (2.5, -.92), (3.45, -.88), (3.62, -.1), (1.9, -.1)], -half, half)
    grin = patch([(2.15, -.3, half + .02), (2.7, -.76, half + .02), (3.46, -.78, half + .02),
                  (3.56, -.24, half + .02)],
                 RED)
    teeth = join(patch([(x, y, half + .04), (x + .22, y, half + .04),
                        (x + .11, y + bite, half + .04)],
                       PAPER)
                 for y, bite, start in ((-.27, -.22, 2.42), (-.76, .22, 2.72))
                 for x in [start + i * .24 for i in range(5)] if x < 3.35)
    return (chin + both_sides(grin + teeth)
            + patch([(3.5, -.78, -.35), (3.5, -.78, .35), (3.62, -.25, .35), (3.62, -.25, -.35)],
                    "ink"))


def _wing_guns(craft):
    def gun(share):
        x, _, y, z = craft.wing.station(share)
        return (rod((x - .2, y, z), (x + .55, y, z), .045, IRON, 6)
                + marker("muzzle", (x + .6, y, z), (x + 2, y, z)))
    return both_sides(gun(.4) + gun(.46))


EXTRAS = {
    "spats": _spats, "wheels": _wheels, "floats": _floats, "boat": _boat_hull,
    "biplane": _lower_wing, "shark": _shark_mouth, "guns": _wing_guns,
    "struts": lambda c: both_sides(
        rod((1, -c.girth * .7, .3), _under_wing(c, .55, 0), .045, IRON, 5)),
    "scoop": lambda c: egg((-1.8, -c.girth * .8, 0), (.9, -c.girth, 0), .36),
    "turret": lambda c: (egg((-.2, c.girth * .5, 0), (-.2, c.girth + .5, 0), .42, GLASS)
                         + both_sides(rod((-.2, c.girth + .25, .1), (-1.3, c.girth + .6, .1), .035,
                                          IRON, 5))),
    "bomb": lambda c: move(bomb(), 1.2, -c.girth - 1.25, tilt=-12, scale=1.15),
    "torpedo": lambda c: move(torpedo(), .6, -c.girth - .45),
    "rockets": lambda c: both_sides(join(move(rocket(), *_under_wing(c, share, .26), scale=1.25)
                                         for share in (.5, .6, .7))),
}


def aircraft(mark, craft):
    side = _half_wing(craft.wing, mark) + join(_nacelle(craft, share) for share in craft.engines)
    x, chord, y, z = craft.wing.station(1)
    side += marker("wingtip", (x - chord * .5, y, z))
    return (_fuselage(craft, mark) + both_sides(side) + _tail(craft)
            + join(EXTRAS[name](craft) for name in craft.extras))
