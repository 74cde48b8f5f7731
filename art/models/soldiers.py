"""A whole soldier: a pose, a uniform and a weapon."""
import math
from dataclasses import dataclass

from kit.draw import BRASS, INK, PAPER, RED, mix
from models.parts import IRON, LEATHER, RUBBER, WEBBING
from solid.shapes import (Marker, Part, ball, both_sides, box, egg, join, lathe, loft, move, patch,
                          pipe, repaint, rod, slab, upright)
from solid.vectors import add, between, dot, unit

ARM_BONE = .3
HEAD_SCALE = 1.14  # a little heroic, so that the face reads on a small card
MEDIC_GREEN = "#3f9a4a"


@dataclass(frozen=True)
class Uniform:
    hat: str = "pot"  # a key of HATS
    cloth: object = "cloth"
    trousers: object = None  # where they differ
    helmet: object = "paint"
    boots: str = LEATHER
    leggings: str = ""  # gaiters or puttees
    straps: str = WEBBING
    skin: str = "#e3a877"
    hair: str = "#4a3020"
    kit: tuple = ("pack",)  # keys of KIT and FACE


def _dome(profile, paint="helmet", wide=.92):
    return lathe((.02, .178, 0), (-.012, .31, 0), profile, paint, 18, wide)


def _visor(paint):
    return move(egg((0, -.008, 0), (0, .008, 0), .082, paint), .1, .185, tilt=-14)


def _neck_guard(paint, drop, flare):
    def arc(y, radius):
        angles = [math.radians(a) for a in range(70, 291, 22)]
        return [(math.cos(a) * radius + .005, y, math.sin(a) * radius * .93) for a in angles]
    return loft([arc(.2, .128), arc(.2 - drop, .128 + flare)], paint)


_CROWN = [(.45, .128), (.75, .102), (.93, .056), (1, .01)]
_CHIN_STRAP = both_sides(pipe([(.01, .18, .088), (.05, .06, .07), (.085, .02, 0)], .006, LEATHER,
                              4))
HATS = {
    "pot": _dome([(-.04, .15), (.08, .136)] + _CROWN) + _CHIN_STRAP,
    "flared": _dome([(.04, .146), (.18, .13)] + _CROWN) + _neck_guard("helmet", .085, .03),
    "rimless": _dome([(-.02, .13), (.1, .131)] + _CROWN) + _CHIN_STRAP,
    "field cap": (_dome([(0, .106), (.6, .094), (.8, .06), (.84, .01)], "cloth") + _visor("cloth")
                  + _neck_guard("cloth", .15, .01)),
    "peaked": (_dome([(0, .105), (.34, .106)], RED) + _visor(RUBBER)
               + _dome([(.34, .108), (.62, .148), (.72, .14), (.8, .01)], "cloth", 1)),
    "fur": (_dome([(-.02, .118), (.1, .13), (.66, .13), (.86, .09), (.9, .01)], "#8d8378")
            + ball((.135, .23, 0), .02, RED)),
    "side cap": move(egg((-.12, 0, 0), (.13, 0, 0), .07, "cloth", 1.05), .01, .25, .015, tilt=8,
                     roll=12),
    "hood": _dome([(0, .126), (.2, .132)] + _CROWN, "cloth") + _neck_guard("cloth", .2, -.01),
}
FACE = {
    "beard": egg((.085, -.03, 0), (.04, .115, 0), .074, "hair", 1.05),
    "long hair": (egg((-.04, .02, 0), (0, .27, 0), .108, "hair")
                  + egg((-.1, .1, .04), (-.13, -.22, .1), .034, "hair")),
    "leaves": join(
        move(egg((.05, .31, 0), (.19, .21 + angle % 7 * .012, 0), .014, colour, 2.6, 6), yaw=angle)
        for angle, colour in zip(range(0, 360, 33), ("#5c8a40", "#3c6c34", "#7ca448") * 4)),
}


def _medic_cross(x, y, z, size):
    def bar(wide, tall, paint, lift):
        return patch([(x + u * wide, y + v * tall, z + lift)
                      for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1))], paint)
    return (bar(size * 1.3, size * 1.3, PAPER, .003) + bar(size, size * .33, MEDIC_GREEN, .008)
            + bar(size * .33, size, MEDIC_GREEN, .008))


# Worn on the trunk, whose origin is the hip and which is .57 tall.
KIT = {
    "pack": (box(-.28, -.12, .2, .47, -.14, .14, WEBBING)
             + rod((-.2, .53, -.2), (-.2, .53, .2), .062, "cloth")),
    "canister": rod((-.19, .06, -.08), (-.17, .16, .2), .06, "helmet"),
    "coat": upright([(-.46, .26), (-.18, .2), (.11, .13)], "cloth", 14, 1.25),
    "cape": move(upright([(-.4, .3), (.1, .25), (.46, .18), (.57, .08)], "#6a7446", 12, 1.3), -.15,
                 tilt=-12),
    "roll": pipe([(0, .58, -.16), (.14, .42, -.08), (.15, .22, .08), (0, .08, .21), (-.15, .3, .05),
                  (0, .58, -.16)], .045, "#7a7468", 8),
    "tanks": (both_sides(move(upright([(.08, .05), (.11, .088), (.52, .088), (.58, .04)], "helmet",
                                      12),
                              -.22, 0, .095))
              + ball((-.33, .36, 0), .07, IRON)),
    "chute": (egg((-.22, .05, 0), (-.2, .55, 0), .14, WEBBING, 1.3)
              + egg((.19, .2, -.16), (.19, .2, .16), .08, WEBBING)),
    "satchel": (box(-.13, .15, -.16, .06, .19, .29, WEBBING) + _medic_cross(.01, -.05, .29, .065)
                + pipe([(.1, .06, .22), (.16, .32, .04), (.06, .56, -.12)], .014, PAPER)),
    "grenades": join(rod((.15, .02, z), (.16, .24, z + .03), .013, "#c09a58", 6)
                     + rod((.16, .22, z + .03), (.165, .3, z + .04), .03, "helmet")
                     for z in (-.04, .03)),
}


def _head(uniform):
    skull = lathe((.065, .015, 0), (.015, .26, 0),
                  [(0, .04), (.1, .068), (.38, .09), (.72, .098), (.92, .07), (1, .02)], "skin", 14,
                  .86)
    eye = (patch([(.126, .146, .018), (.112, .147, .058), (.112, .158, .056), (.127, .158, .018)],
                 PAPER)
           + patch([(.127, .145, .026), (.122, .145, .043), (.122, .16, .043), (.128, .16, .026)],
                   INK)
           + rod((.128, .164, .012), (.108, .172, .062), .0065, mix(uniform.hair, INK, .5), 4,
                 False))
    ear = egg((.02, .105, .083), (.012, .165, .088), .018, "skin", .6, 6)
    nose = slab([(.12, .165), (.158, .108), (.12, .098)], -.013, .013, "skin", False)
    mouth = both_sides(rod((.135, .072, 0), (.124, .068, .03), .004, "#7a3428", 4, False))
    hair = egg((-.012, .075, 0), (0, .275, 0), .092, "hair", .93)
    return (rod((0, -.04, 0), (.02, .1, 0), .054, "skin") + skull + hair + both_sides(eye + ear)
            + nose + mouth + HATS[uniform.hat]
            + join(FACE[name] for name in uniform.kit if name in FACE))


def _trunk(uniform):
    chest = [(-.09, .12), (0, .14), (.13, .124), (.34, .158), (.48, .152), (.56, .1), (.59, .05)]
    harness = pipe([(.118, .14, .09), (.15, .35, .095), (.122, .5, .1), (0, .575, .11)], .013,
                   "straps", 4)
    pouch = move(box(-.03, .04, -.055, .055, -.05, .05, "straps"), .125, .11, .11, yaw=28)
    tunic = (upright(chest, "cloth", 14, 1.36)
             + upright([(-.14, .168), (.11, .128)], "cloth", 14, 1.3))
    belt = upright([(.095, .136), (.15, .134)], "straps", 14, 1.36)
    collar = upright([(.55, .092), (.61, .068)], "cloth", 10)
    buckle = box(.13, .145, .1, .145, -.025, .025, BRASS)
    canteen = egg((-.09, -.1, .19), (-.06, .1, .19), .055, "helmet")
    worn = join(KIT[name] for name in uniform.kit if name in KIT)
    return tunic + belt + collar + buckle + both_sides(harness + pouch) + canteen + worn


def _elbow(shoulder, hand, side):
    """It bends down and outward, as far as the two bones need."""
    reach, along = math.dist(shoulder, hand) / 2, unit(add(hand, shoulder, -1))
    outward = (-.35, -1, side * .6)
    bend = unit(add(outward, along, -dot(outward, along)))
    return add(between(shoulder, hand, .5), bend, math.sqrt(max(.0009, ARM_BONE ** 2 - reach ** 2)))


def _arm(shoulder, hand, side):
    elbow = _elbow(shoulder, hand, side)
    upper = [(-.24, .03), (-.1, .07), (.15, .082), (.7, .068), (1, .064), (1.13, .03)]
    return (lathe(shoulder, elbow, upper, "cloth", 10)
            + lathe(elbow, hand, [(-.1, .04), (.1, .064), (.45, .062), (.8, .048)], "cloth", 10)
            + egg(between(elbow, hand, .74), between(elbow, hand, 1.18), .047, "skin", count=9))


def _leg(top, knee, ankle, toe):
    thigh = [(-.1, .07), (.15, .112), (.6, .104), (1, .082), (1.12, .04)]
    breeches = (lathe(top, knee, thigh, "trousers", 10)
                + lathe(knee, ankle, [(-.1, .05), (.05, .082), (.36, .084), (.42, .06)], "trousers",
                        10))
    legging = lathe(knee, ankle, [(.36, .072), (.6, .067), (.92, .054), (1.05, .055)], "leggings",
                    10)
    boot = lathe(ankle, toe, [(-.25, .035), (0, .062), (.5, .052), (.9, .046), (1.08, .02)],
                 "boots", 10)
    return breeches + legging + boot


def _dress(model, uniform):
    colours = {"trousers": uniform.trousers or uniform.cloth, "cloth": uniform.cloth,
               "leggings": uniform.leggings or uniform.boots, "boots": uniform.boots,
               "helmet": uniform.helmet, "straps": uniform.straps, "skin": uniform.skin,
               "hair": uniform.hair}
    for slot, paint in colours.items():
        model = repaint(model, paint, slot)
    return model


def soldier(pose, uniform=Uniform(), weapon=()):
    hip, neck = pose.hip, pose.neck
    held = move(weapon, *pose.butt, tilt=pose.aim[0], yaw=pose.aim[1])
    grips = next(
        (part.faces[0] for part in held if isinstance(part, Marker) and part.name == "hands"), None)
    lean = math.degrees(math.atan2(hip[0] - neck[0], neck[1] - hip[1]))
    model = move(_trunk(uniform), *hip, tilt=lean)
    model += move(_head(uniform), *neck, tilt=pose.look[0], yaw=pose.look[1], scale=HEAD_SCALE)
    for i, side in enumerate((1, -1)):
        shoulder = add(between(hip, neck, .85), (-side * .03, 0, side * .19))
        model += _arm(shoulder, pose.hands[i] or grips[i], side)
        model += _leg(add(hip, (0, 0, side * .09)), *pose.legs[i])
    return _dress(model, uniform) + held


def banner(foot, top, paint, fringe=None):
    """A flag streaming back from a pole, its folds painted in."""
    strips, rows = 28, 6

    def point(strip, row):
        down = row / rows
        out = min(1, strip / strips * (1 + .25 * down * (1 - strip / strips)))
        wave = math.sin(out * 11 - down * 2.5) * min(1, out * 4)
        hoist = add(top, unit(add(foot, top, -1)), down * .66)
        return add(hoist, (-1.15 * out, .05 * wave - .12 * out, .07 * wave + .16 * out))

    def cloth(strip, row, colour):
        fold = math.cos(strip * .62)
        crest = mix(colour, PAPER, .2) if fold > .9 else colour
        tone = mix(colour, INK, .38) if fold < -.55 else crest
        face = [point(strip + u, row + v) for u, v in ((0, 0), (1, 0), (1, 1), (0, 1))]
        return Part([face, face[::-1]], tone, inked=False, lit=True)
    finial = lathe(foot, top, [(1.02, .012), (1.05, .032), (1.14, .002)], BRASS, 6)
    return rod(foot, between(foot, top, 1.03), .016, "#8a5c33", 6) + finial + [
        cloth(strip, row, fringe if fringe and (row == rows - 1 or strip >= strips - 2) else paint)
        for strip in range(strips) for row in range(rows)]
