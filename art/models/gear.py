"""Personal equipment."""
from kit.draw import BRASS, PAPER, RED, WOOD, polar
from models.parts import (GLASS, GUNMETAL, IRON, LEATHER, RUBBER, STEEL, WEBBING, aerial, hoop)
from models.soldiers import MEDIC_GREEN
from models.weapons import blade
from solid.shapes import (ball, both_sides, box, egg, join, lathe, lengthwise, loft, move, patch,
                          pipe, rod, slab, upright)


def label(x0, x1, y0, y1, z, paint):
    """A flat mark on a face that looks to the model's right."""
    return patch([(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)], paint)


def binoculars():
    tube = [(-.42, .085), (-.3, .085), (-.29, .06), (-.2, .06), (-.19, .15), (.08, .15),
            (.09, .115), (.4, .14), (.41, .155), (.48, .155)]
    half = (lengthwise(tube, GUNMETAL, 16) + rod((-.12, 0, 0), (.04, 0, 0), .155, LEATHER, 16)
            + rod((.48, 0, 0), (.485, 0, 0), .135, BRASS, 16)
            + rod((.485, 0, 0), (.49, 0, 0), .112, GLASS, 16))
    return (both_sides(move(half, 0, .16, .2)) + box(-.16, .06, .16, .24, -.1, .1, GUNMETAL)
            + rod((-.3, .26, 0), (.1, .26, 0), .04, BRASS))


def hanging_binoculars():
    return move(binoculars(), tilt=-68, yaw=70)


def _curved(length, width, thickness, paint, pointed=False):
    def ring(t):
        narrowing = max(.05, min(1, (1 - t) * 12)) if pointed else 1
        return [(t * length, .09 * length * t * t + u * width * narrowing, v * thickness)
                for u, v in ((1, 1), (1, -1), (-.3, -1), (-1, 0), (-.3, 1))]
    return loft([ring(i / 12) for i in range(13)], paint)


def _hilt():
    diamonds = join(patch([(x - .016, 0, .02), (x, -.012, .02), (x + .016, 0, .02), (x, .012, .02)],
                          PAPER)
                    for x in [-.24 + i * .042 for i in range(6)])
    diamonds = both_sides(diamonds)
    grip = lathe((-.28, 0, 0), (0, 0, 0), [(0, .025), (1, .026)], "#6a3020", 8, .72)
    pommel = rod((-.3, 0, 0), (-.27, 0, 0), .028, BRASS)
    guard = rod((-.008, 0, 0), (.008, 0, 0), .058, BRASS, 14)
    tassel = (pipe([(-.29, 0, 0), (-.33, -.05, 0), (-.33, -.1, 0)], .005, RED)
              + lathe((-.33, -.1, 0), (-.33, -.18, 0), [(0, .008), (1, .022)], RED, 8))
    return grip + diamonds + pommel + guard + tassel


def _scabbard():
    return (_curved(.76, .028, .013, "#6a2428")
            + join(box(x, x + .03, y - .031, y + .033, -.016, .016, BRASS)
                   for x, y in ((.01, 0), (.16, .004), (.73, .066))))


def sheathed_sword():
    return move(_hilt(), roll=180) + _scabbard()


def sword_and_scabbard():
    drawn = _hilt() + _curved(.74, .022, .005, "#dfe8ec", pointed=True)
    return move(drawn, -.17, -.2, .05, tilt=52) + move(_scabbard(), .22, -.26, tilt=118)


def bayonet():
    hook = move(hoop(.035, .007, GUNMETAL, (150, 330), 6), .035, -.04)
    steel = move(blade(.42), scale=1.3) + label(.05, .42, .002, .009, .006, IRON)
    guard = (box(-.008, .008, -.03, .04, -.014, .014, GUNMETAL)
             + move(hoop(.016, .006, GUNMETAL, steps=8), y=.052, yaw=90))
    grip = slab([(-.13, -.026), (-.008, -.018), (-.008, .02), (-.13, .02)], -.013, .013, "#9a5a2c")
    pommel = slab([(-.16, -.034), (-.13, -.026), (-.13, .02), (-.16, .016)], -.014, .014, GUNMETAL)
    screws = join(rod((x, 0, 0), (x, 0, .016), .006, BRASS, 6) for x in (-.1, -.04))
    return steel + hook + guard + grip + pommel + screws


def bugle():
    bell = [(-.3, .014), (.05, .024), (.2, .045), (.28, .085), (.32, .14)]
    coil = ([(.02, 0, 0)]
            + [(*polar(.07, angle, x, -.085), .02)
               for x, angles in ((.06, range(90, -91, -45)), (-.18, range(270, 89, -45)))
               for angle in angles])
    horn = (lengthwise(bell, BRASS, 16) + rod((.32, 0, 0), (.322, 0, 0), .11, "#6a4420", 16)
            + pipe(coil, .015, BRASS, 8))
    mouthpiece = lengthwise([(-.36, .026), (-.33, .012), (-.3, .012)], STEEL, 8)
    cord = (join(rod((x, .03, 0), (x, -.17, .02), .014, RED, 6) for x in (-.1, -.07, -.04))
            + lathe((-.07, -.17, .02), (-.1, -.34, .02), [(0, .008), (.5, .012), (1, .04)], RED, 8))
    return horn + mouthpiece + cord


def spade():
    plate = slab([(0, 0), (.16, .12), (.16, .44), (-.16, .44), (-.16, .12)], -.008, .008, STEEL)
    return (plate + lathe((0, .2, .01), (0, .6, .01), [(0, .008), (.6, .04), (1, .036)], IRON, 8)
            + rod((0, .6, .01), (0, 1.12, .01), .03, "#c8985a")
            + ball((0, 1.14, .01), .046, "#c8985a"))


def petrol_bomb():
    glass = [(0, .15), (.02, .17), (.5, .17), (.6, .14), (.7, .065), (.9, .052), (.91, .064),
             (.95, .064)]
    rag = (egg((0, .9, 0), (.02, 1.06, 0), .06, PAPER)
           + lathe((.03, 1, .03), (.2, .66, .1), [(0, .04), (1, .075)], PAPER, 6, .3))
    return (upright(glass, "#4c8a4c") + upright([(.14, .173), (.4, .173)], "#e0c890")
            + upright([(.24, .176), (.3, .176)], RED) + rag)


def felt_boots():
    felt = "#c8c0b4"
    boot = (upright([(0, .15), (.25, .135), (.72, .175)], felt, 12)
            + upright([(.72, .145), (.722, .145)], "ink", 12)
            + egg((-.15, .12, 0), (.46, .1, 0), .14, felt)
            + box(-.15, .42, 0, .04, -.11, .11, RUBBER))
    return move(boot, .22, 0, -.25, yaw=-8) + move(boot, -.15, 0, .12)


def walkie_talkie():
    pieces = join(rod((0, y, .1), (0, y, .19), .115, RUBBER, 16)
                  + rod((0, y, .19), (0, y, .195), .07, IRON, 12)
                  for y in (.16, .8))
    case = box(-.14, .14, 0, .96, -.12, .12) + label(-.09, .09, .38, .56, .123, BRASS)
    switch = box(.14, .17, .4, .68, -.05, .05, RUBBER)
    whip = rod((.06, .96, 0), (.06, 1.06, 0), .035, IRON) + aerial(.06, 1.05, 0, .5)
    strap = pipe([(-.14, .85, 0), (-.24, .7, 0), (-.24, .3, 0), (-.14, .12, 0)], .022, WEBBING)
    return case + pieces + switch + whip + strap


def first_aid_kit():
    cross = (label(-.19, .19, .32, .44, .23, MEDIC_GREEN)
             + label(-.06, .06, .19, .57, .23, MEDIC_GREEN))
    roll = (rod((0, .13, -.14), (0, .13, .14), .13, PAPER, 14)
            + rod((0, .13, .14), (0, .13, .145), .04, WEBBING))
    pouch = box(-.5, .5, 0, .7, -.18, .18, WEBBING) + box(-.52, .52, .5, .73, -.2, .2, WEBBING)
    roundel = rod((0, .38, .18), (0, .38, .22), .26, PAPER, 20)
    handle = move(hoop(.3, .028, LEATHER, (0, 180), 8), y=.72)
    buckles = join(box(x - .035, x + .035, .3, .74, -.21, .21, LEATHER)
                   + box(x - .05, x + .05, .36, .45, .2, .22, BRASS)
                   for x in (-.39, .39))
    bandage = move(roll + box(0, .5, 0, .012, -.14, .14, PAPER), .2, 0, .52, yaw=20)
    return pouch + cross + roundel + handle + buckles + bandage


def rations():
    def carton(paint):
        return (box(-.45, .45, 0, .24, -.2, .2, "#d0ac70")
                + box(-.3, -.12, -.003, .243, -.203, .203, paint)
                + label(0, .36, .13, .17, .203, paint) + label(0, .26, .06, .09, .203, paint))
    tin = (upright([(0, .19), (.02, .18), (.2, .18), (.22, .19)], STEEL)
           + upright([(.05, .183), (.17, .183)], RED))
    mug = (upright([(0, .15), (.36, .18)], "#e8e8dc")
           + upright([(.36, .155), (.362, .155)], LEATHER)
           + move(hoop(.1, .022, "#e8e8dc", (-90, 90), 6), .17, .19))
    return (join(move(carton(paint), y=i * .245, yaw=i * 13 - 10)
                 for i, paint in enumerate((RED, MEDIC_GREEN, "#2c6396", RED)))
            + move(tin, -.25, 0, .5) + move(mug, .32, 0, .5))


def flamethrower_tanks():
    tank = (upright([(0, .08), (.06, .17), (.14, .2), (.86, .2), (.96, .14), (1, .05)])
            + upright([(1, .04), (1.08, .04)], BRASS, 8))
    bands = join(upright([(y, .206), (y + .05, .206)], IRON) for y in (.22, .72))
    return (join(move(tank + bands, x) for x in (-.22, .22))
            + move(upright([(.25, .05), (.32, .11), (.7, .11), (.78, .04)], RED, 12), z=.24))


def thousand_stitches():
    """A sash that hangs in waves, sewn all over with red knots."""
    def point(along, across):
        x, y = polar(.1, along * 620)
        return along * 1.25 + across * .16 + y * .3, along * 1.25 - across * .42 + y, x * 1.3
    def cloth(a, b):
        return [point(a, 0), point(b, 0), point(b, 1), point(a, 1)]
    strips = join(loft([cloth(i / 26, (i + 1) / 26),
                        [(x, y, z - .01) for x, y, z in cloth(i / 26, (i + 1) / 26)]],
                       "#f6f0e0", False)
                  for i in range(26))
    knots = join(patch([(x + u, y + v, z + .03)
                        for u, v in (polar(.017, angle) for angle in range(0, 360, 72))],
                       RED)
                 for i in range(26) for j in range(5)
                 for x, y, z in [point((i + .5) / 26, .14 + j * .18)])
    ties = (pipe([point(0, .5), (-.12, -.4, .1), (.1, -.55, .1)], .014, RED)
            + pipe([point(1, .5), (1.5, 1.05, 0), (1.55, .8, 0)], .014, RED))
    return strips + knots + ties


def smoke_candles():
    can = (upright([(0, .15), (.62, .15), (.63, .13)]) + upright([(.38, .153), (.48, .153)], PAPER)
           + upright([(.63, .04), (.7, .04)], BRASS, 8))
    return (move(can, -.22, 0, -.1) + move(can, .17, scale=1.15)
            + move(can, -.2, .15, .4, tilt=-90, yaw=15))


def toolbox():
    jaw = slab([(0, .03), (.16, .07), (.17, .11), (.04, .13), (-.06, .05)], -.018, .018, STEEL)
    head = jaw + move(jaw, roll=180) + rod((-.02, 0, -.018), (-.02, 0, .018), .075, STEEL)
    spanner = (box(-.42, .42, -.04, .04, -.015, .015, STEEL) + move(head, .46)
               + move(head, -.46, yaw=180, scale=.85))
    cog = (rod((0, 0, -.04), (0, 0, .04), .25, BRASS, 20)
           + rod((0, 0, .04), (0, 0, .045), .08, "ink")
           + join(move(slab([(.23, -.055), (.33, -.03), (.33, .03), (.23, .055)], -.04, .04, BRASS),
                       tilt=a)
                  for a in range(0, 360, 36)))
    chest = box(-.55, .55, 0, .42, -.22, .22, "#a8382c") + box(-.57, .57, .3, .34, -.24, .24, IRON)
    hammer = (rod((-.2, .4, -.08), (-.42, .95, -.08), .03, WOOD)
              + move(box(-.16, .16, -.06, .06, -.05, .05, IRON), -.43, .97, -.08, tilt=22))
    return chest + move(spanner, -.05, .72, tilt=58) + move(cog, .36, .33, .36, roll=-10) + hammer
