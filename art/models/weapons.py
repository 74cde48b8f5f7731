"""What a soldier carries. The butt is at the origin and the barrel runs along x.

Each marks its "hands": the right one, then the left. They are a little stouter than life, to
be read on a small card.
"""
from kit.draw import BRASS, WOOD, polar
from models.parts import GUNMETAL, LEATHER, STEEL, hoop, muzzle
from solid.shapes import (both_sides, box, egg, join, lengthwise, marker, move, patch, pipe, rod,
                          slab)

WALNUT = "#9a5a2c"


def _hands(grip, fore, drop=-.04):
    return marker("hands", (grip, drop, .01), (fore, -.035, -.01))


def _stock(length=.3, paint=WALNUT):
    return slab([(0, -.115), (length, -.04), (length, .012), (0, .005)], -.021, .021, paint)


def _tube(start, end, radius, y=.02, paint=GUNMETAL):
    return rod((start, y, 0), (end, y, 0), radius, paint, 8)


def _grip(x, paint=WALNUT, rake=.035):
    return slab([(x - rake, -.135), (x - rake + .042, -.14), (x + .045, -.02), (x, -.02)],
                -.016, .016, paint)


def _trigger(x):
    return move(hoop(.028, .005, GUNMETAL, (180, 360), 5), x, -.035)


def _sight(x, y=.03):
    return box(x - .012, x, y, y + .035, -.004, .004, GUNMETAL)


def _magazine(x, length, width=.04, bend=0):
    """It hangs from the receiver, curving forward by `bend`; a negative length stands on top."""
    spine = [(x + bend * (i / 4) ** 2, -length * i / 4) for i in range(5)]
    return join(slab([(u, v), (u + width, v), (p + width, q), (p, q)], -.013, .013, GUNMETAL)
                for (u, v), (p, q) in zip(spine, spine[1:]))


def _vents(start, end, count, y, z, length=.022):
    step = (end - start) / count
    return both_sides(join(patch([(x, y - .008, z), (x + length, y - .008, z),
                                  (x + length, y + .008, z), (x, y + .008, z)],
                                 "ink")
                           for x in [start + i * step for i in range(count)]))


def _bipod(x, height=.27):
    return both_sides(rod((x, 0, 0), (x + .05, -height, .12), .009, GUNMETAL, 5))


def blade(length=.4):
    return slab([(0, -.012), (length * .85, -.014), (length, .012), (0, .014)], -.003, .003, STEEL)


def rifle(bayonet=0, scope=False):
    model = (_stock()
             + slab([(.29, -.042), (.92, -.012), (.92, .022), (.29, .012)], -.02, .02, WALNUT)
             + _tube(.3, .52, .019) + _tube(.5, 1.12, .011) + _sight(1.1) + _trigger(.34)
             + box(.39, .48, -.06, 0, -.014, .014, GUNMETAL)
             + join(box(x, x + .018, -.026, .034, -.023, .023, GUNMETAL) for x in (.68, .87))
             + rod((.35, .02, 0), (.34, -.01, .06), .009, STEEL, 5))
    if bayonet:
        model += move(blade(bayonet), 1.08, -.005)
    if scope:
        lens = [(.27, .024), (.33, .024), (.35, .016), (.48, .016), (.5, .027), (.56, .027)]
        model += move(lengthwise(lens, GUNMETAL, 10)
                      + rod((.56, 0, 0), (.563, 0, 0), .021, "#9fd3dc"),
                      y=.085)
        model += box(.38, .45, .03, .12, -.01, .01, GUNMETAL)
    return model + _hands(.28, .6) + muzzle(1.12, .02)


def mp_40():
    stock = pipe([(.25, 0, 0), (0, -.02, 0), (0, -.11, 0)], .009, GUNMETAL)
    receiver = _tube(.24, .56, .026) + box(.24, .5, -.03, .01, -.02, .02, LEATHER)
    tube = _tube(.56, .8, .012) + _sight(.79)
    return (stock + receiver + tube + _grip(.27, LEATHER) + _magazine(.5, .26, .034)
            + _hands(.28, .5, -.08) + muzzle(.8, .02))


def thompson():
    fins = join(_tube(x, x + .008, .021) for x in (.55, .57, .59, .61, .63, .65))
    receiver = box(.23, .53, -.03, .042, -.02, .02, GUNMETAL)
    fore_end = box(.54, .73, -.04, 0, -.02, .02, WALNUT)
    tube = _tube(.53, .83, .013) + _tube(.79, .85, .018)
    sights = _sight(.84) + _sight(.28, .04)
    return (_stock(.25) + receiver + _grip(.29) + _trigger(.355) + _magazine(.43, .22) + fore_end
            + fins + tube + sights + _hands(.29, .6, -.08) + muzzle(.85, .02))


def ppsh():
    drum = (rod((.5, -.095, -.032), (.5, -.095, .032), .085, GUNMETAL, 18)
            + rod((.5, -.095, -.04), (.5, -.095, .04), .028, STEEL))
    return (_stock() + box(.29, .45, -.045, .012, -.021, .021, WALNUT) + _trigger(.35) + drum
            + box(.29, .82, 0, .048, -.02, .02, GUNMETAL) + _vents(.56, .82, 4, .024, .022, .045)
            + _sight(.79, .045) + _hands(.28, .6) + muzzle(.83, .02))


def stg_44():
    receiver = box(.23, .66, -.03, .04, -.02, .02, GUNMETAL) + _vents(.54, .66, 3, .005, .022)
    tubes = _tube(.66, .95, .011, 0) + _tube(.4, .82, .012, .045)
    sights = _sight(.92, .01) + _sight(.5, .05)
    return (_stock(.24) + receiver + _grip(.28) + _trigger(.345) + _magazine(.43, .27, .062, .085)
            + tubes + sights + _hands(.28, .6, -.08) + muzzle(.95))


def bar():
    receiver = box(.28, .56, -.035, .042, -.02, .02, GUNMETAL)
    fore_end = box(.56, .8, -.03, .02, -.025, .025, WALNUT)
    tubes = _tube(.56, 1.18, .013) + _tube(.8, 1, .011, -.01)
    return (_stock() + receiver + _magazine(.44, .14, .08) + fore_end + tubes + _sight(1.15)
            + _bipod(1.06, .2) + _hands(.28, .62) + muzzle(1.18, .02))


def cartridge(length=.09):
    shape = [(0, .1), (.58, .095), (.66, .062)]
    return (lengthwise([(x * length, r * length) for x, r in shape], BRASS, 7)
            + lengthwise([(.66 * length, .06 * length), (.85 * length, .045 * length),
                          (length, .001)],
                         "#b5622f", 7))


def _belt(x, count):
    return join(move(cartridge(), x, *polar(.17, 8 + i * 6.5, -.16, .02) if i < 13 else
                     (-.16 - (i - 13) * .019, .19)) for i in range(count))


def machine_gun(belt=20):
    """Belt-fed, with a vented jacket."""
    receiver = (box(.21, .58, -.028, .048, -.025, .025, GUNMETAL)
                + box(.38, .56, .048, .066, -.03, .03, GUNMETAL))
    jacket = (box(.58, 1.06, -.008, .044, -.022, .022, GUNMETAL)
              + _vents(.61, 1.05, 8, .018, .024, .034))
    flash_hider = move(lengthwise([(1.06, .02), (1.12, .02), (1.18, .03)], GUNMETAL, 8), y=.02)
    return (_stock(.22, LEATHER) + receiver + _grip(.3, LEATHER) + jacket + flash_hider
            + _sight(1.04, .04) + _bipod(.98) + _belt(.43, belt) + _hands(.3, .14, -.08)
            + muzzle(1.18, .02))


def nambu():
    fins = join(_tube(.58 + i * .03, .595 + i * .03, .026) for i in range(10))
    return (_stock(.24) + box(.23, .58, -.03, .045, -.022, .022, GUNMETAL) + _grip(.29) + fins
            + _magazine(.43, -.27, .065, .1) + _tube(.56, 1.06, .013) + _tube(.56, .95, .01, -.015)
            + _bipod(.92) + _hands(.29, .14, -.08) + muzzle(1.06, .02))


def anti_tank_rifle():
    return (box(0, .04, -.1, .04, -.025, .025, LEATHER) + _tube(0, .62, .024) + _grip(.27)
            + _tube(.6, 1.85, .016) + box(1.83, 1.94, -.01, .05, -.035, .035, GUNMETAL)
            + _bipod(.95) + _sight(1.6) + _hands(.28, .14, -.08) + muzzle(1.94, .02))


def bazooka():
    """It rides on the shoulder, so the origin is at its middle."""
    tube = lengthwise([(-.66, .075), (-.56, .046), (.78, .046), (.79, .062), (.84, .07)], count=12)
    return (move(tube + rod((.84, 0, 0), (.845, 0, 0), .056, "ink"), y=.1)
            + join(_tube(x, x + .03, .054, .1) for x in (-.2, .5))
            + move(_grip(.22) + _grip(.44), y=.08) + _hands(.22, .44, -.02) + muzzle(.86, .1))


def panzerfaust():
    warhead = [(.62, .024), (.72, .036), (.82, .078), (.87, .078), (1, .032), (1.005, .001)]
    return (_tube(0, .66, .024, 0, "#c2a860") + lengthwise(warhead, "#7c8450", 16)
            + box(.5, .512, .02, .13, -.012, .012, GUNMETAL)
            + box(.3, .5, .024, .036, -.01, .01, GUNMETAL) + _tube(.14, .26, .025, 0, "#c2372a"))


def flame_wand():
    wand = _tube(.15, .8, .019) + _tube(.72, .88, .034)
    grips = _grip(.28, GUNMETAL) + _grip(.58, GUNMETAL)
    hose = pipe([(.16, .02, 0), (0, -.08, .02), (-.14, -.08, -.06), (-.22, .04, -.2)], .018,
                LEATHER)
    return wand + grips + hose + _hands(.28, .58, -.08) + muzzle(.88, .02)


def pistol():
    return (box(-.02, .2, .04, .08, -.014, .014, GUNMETAL) + move(_grip(0, LEATHER), y=.07)
            + muzzle(.2, .06))


def mine_detector():
    plate = move(egg((0, -.02, 0), (0, .02, 0), .19, "paint", count=16), 1.42, tilt=42)
    return (_tube(0, 1.42, .014, 0, WOOD) + box(.05, .2, 0, .08, -.035, .035) + plate
            + _hands(.22, .55, 0))
