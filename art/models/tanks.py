"""Every tracked vehicle, by name. Each is a function that builds its model."""
from functools import partial

from models.armour import (Casemate, Hull, Turret, assault_gun, chassis, cupola, tank,
                           turret_with_gun)
from models.parts import IRON, Gun, barrel
from solid.shapes import both_sides, box, join, move, pipe, rod, slab, upright

_german, _american = partial(tank, "cross"), partial(tank, "star")
_soviet, _japanese = partial(tank, "red star"), partial(tank, "roundel")

PANZER_III_HULL = Hull(2.75, 1.45, .95, 1.5, .85, .1, 0, False, 6, "bogies", ("visor",))
PANZER_IV_HULL = Hull(2.95, 1.42, .95, 1.58, .8, .1, 0, False, 8, "bogies", ("visor", "skirts"))
PANTHER_HULL = Hull(3.4, 1.7, 1.08, 1.9, 0, 1.15, .36, False, 7, "interleaved")
SHERMAN_HULL = Hull(2.9, 1.32, 1.12, 2, .1, 1, 0, False, 6, "bogies", ("links", "stowage"))
T_34_HULL = Hull(3, 1.5, 1, 1.6, 0, 1.15, .45, False, 5, "large", ("hatch", "drums"))
IS_HULL = Hull(3.4, 1.55, 1.02, 1.6, 0, 1.15, .2, False, 6, "bogies", ("visor", "drums"))
CHI_HA_HULL = Hull(2.75, 1.17, .95, 1.5, .6, .4, .22, False, 6, "bogies", ("rivets", "visor"))

panzer_ii = partial(
    _german, Hull(2.3, 1.12, .9, 1.38, .75, .1, 0, True, 5, "large", ("visor",)),
    Turret(.72, .62, .55, "hexagon", .78, .1, -8, extras=("cupola", "whip")), Gun(1.25, .04))
panzer_iii = partial(
    _german, PANZER_III_HULL, Turret(1, .92, .68, "hexagon", .8, extras=("cupola", "bustle", "whip")),
    Gun(1.45, .07))
panzer_iv = partial(
    _german, PANZER_IV_HULL, Turret(1.1, .98, .74, "hexagon", .82, extras=("cupola", "bustle")),
    Gun(3, .08, True))
stug = partial(
    assault_gun, "cross", Hull(2.75, 1.45, .95, 1.35, .5, .5, 0, False, 6, "bogies"),
    Casemate(-.9, 1.7, .85, .35, .15), Gun(2.7, .085, True, 6))
panther = partial(
    _german, PANTHER_HULL, Turret(1.25, 1.15, .85, "wedge", .76, -.1, -6), Gun(4.6, .085, True, 10))
hummel = partial(
    assault_gun, "cross", Hull(3.1, 1.45, .95, 1.45, 0, 1.2, 0, True, 8, "bogies", ("hatch",)),
    Casemate(-3, .5, 1.65, .5, .18, True, "roller"), Gun(3.9, .125, False, 30))
tiger = partial(
    _german, Hull(3.15, 1.8, 1.05, 1.82, .75, .1, 0, False, 7, "interleaved", ("visor",)),
    Turret(1.3, 1.2, .85, "horseshoe", .99, 0, -10, "plate", ("cupola", "bustle", "whip")),
    Gun(3.9, .105, True, 10))
jagdpanther = partial(
    assault_gun, "cross", PANTHER_HULL, Casemate(-1.2, 3.27, 1.6, 2.2, .62), Gun(4.2, .1, True, 8))
king_tiger = partial(
    _german, Hull(3.7, 1.88, 1.1, 2, 0, 1.05, .3, False, 9, "interleaved", ("links",)),
    Turret(1.85, 1.3, 1, "wedge", .8, -.2, 8, "snout"), Gun(5, .11, True, 9))

stuart = partial(
    _american, Hull(2.2, 1.12, 1.05, 1.72, .7, .2, 0, False, 4, "bogies", ("rivets", "visor")),
    Turret(.72, .7, .75, "horseshoe", .95, 0, extras=("cupola", "roof gun", "whip")), Gun(1.3, .05))
sherman = partial(
    _american, SHERMAN_HULL, Turret(1.1, .98, .88, traverse=-4, extras=("cupola", "roof gun", "whip")),
    Gun(2.1, .09, elevation=12))
wolverine = partial(
    _american, Hull(2.95, 1.5, 1.1, 1.8, 0, 1.1, .42, False, 6, "bogies", ("rivets",)),
    Turret(1.25, 1.15, .8, "wedge", .72, .1, 10, "snout", ("open", "bustle")), Gun(3.1, .085))
hellcat = partial(
    _american, Hull(2.7, 1.4, .95, 1.42, 0, .9, .2, False, 5, "large", ("hatch",)),
    Turret(1.1, 1, .72, "cast", .9, .2, -14, "plate", ("open", "bustle", "roof gun")),
    Gun(3.4, .075, True, 6))
pershing = partial(
    _american, Hull(3.2, 1.75, 1.15, 1.7, 0, .8, 0, False, 6, "large", ("stowage",)),
    Turret(1.4, 1.2, .92, "cast", .9, .5, 6, "plate", ("cupola", "bustle", "roof gun")),
    Gun(3.8, .105, True, 12))

t_26 = partial(
    _soviet, Hull(2.3, 1.2, .95, 1.52, .9, .12, 0, True, 8, "bogies", ("rivets", "visor")),
    Turret(.68, .66, .66, "drum", .98, .1, extras=("bustle", "ring aerial")), Gun(1.6, .05))
bt_7 = partial(
    _soviet, Hull(2.8, 1.15, 1, 1.5, .2, 1.1, .05, True, 4, "large", ("hatch",)),
    Turret(.85, .72, .68, "drum", .76, .4, extras=("hatches",)), Gun(1.7, .052))
t_34 = partial(
    _soviet, T_34_HULL, Turret(1.15, .98, .78, "hexagon", .76, .55, 0, "snout", ("hatches",)),
    Gun(2.3, .085, elevation=11))
su_76 = partial(
    assault_gun, "red star", Hull(2.5, 1.35, .8, 1.4, 0, 1.2, 0, True, 6, "large", ("hatch",)),
    Casemate(-2.4, -.1, 1.3, .45, .35, True, "plate"), Gun(2.9, .07, True, 12))
kv_1 = partial(
    _soviet, Hull(3.35, 1.66, 1.1, 1.68, .9, .3, 0, True, 6, "bogies", ("visor", "rivets")),
    Turret(1.45, 1.02, 1.05, "box", .9, .3, -12, extras=("roof gun", "whip")), Gun(2, .095))
su_100 = partial(
    assault_gun, "red star", T_34_HULL, Casemate(-.3, 2.88, 1.2, 1.5, .42), Gun(4.5, .09, False, 8))
is_2 = partial(
    _soviet, IS_HULL, Turret(1.6, 1.15, .95, "cast", .82, .7, -5, extras=("cupola", "roof gun")),
    Gun(4.4, .125, True, 11))
isu_152 = partial(
    assault_gun, "red star", IS_HULL, Casemate(-.6, 2.6, 1.4, .65, .3), Gun(2.7, .19, True, 14))

te_ke = partial(
    _japanese, Hull(1.85, .98, .8, 1.25, 0, .95, .22, False, 4, "bogies", ("visor",)),
    Turret(.58, .56, .56, "drum", .76, -.1, extras=("whip",)), Gun(.95, .045))
ha_go = partial(
    _japanese, Hull(2.15, 1.05, .85, 1.5, .6, .3, .2, False, 4, "bogies", ("rivets", "visor")),
    Turret(.66, .6, .62, "drum", .88, .2, 12), Gun(1.05, .05))
chi_ha = partial(
    _japanese, CHI_HA_HULL, Turret(.82, .78, .66, "drum", .84, .3, extras=("cupola", "ring aerial")),
    Gun(.95, .08))
ka_mi = partial(
    _japanese, Hull(2.4, 1.38, .9, 1.62, 0, .3, 0, False, 4, "bogies", ("pontoon",)),
    Turret(.75, .75, .66, "drum", .85, .3), Gun(1.4, .05, elevation=14))
ho_ni = partial(
    assault_gun, "roundel", CHI_HA_HULL, Casemate(-.7, 1.15, 1.55, .35, .35, True, "plate"),
    Gun(2.3, .08, False, 18))
chi_nu = partial(
    _japanese, CHI_HA_HULL, Turret(1.25, 1, 1, "hexagon", .88, .1, -10, "plate"), Gun(2.3, .08, True))
chi_to = partial(
    _japanese, Hull(3.2, 1.45, 1.05, 1.8, .7, .3, .25, False, 8, "bogies", ("visor",)),
    Turret(1.4, 1.15, .95, "hexagon", .82, .1, 6, extras=("cupola", "roof gun")), Gun(3.6, .085))


def priest():
    """The round gunner's "pulpit" gave it its name."""
    hull = Hull(2.9, 1.35, 1.1, 1.6, .1, .8, 0, False, 6, "bogies", ("stowage",))
    pulpit = move(upright([(0, .45), (1.25, .45), (1.26, .52), (1.36, .52)]), 1.15, 1.3, 1.02)
    machine_gun = rod((.9, 2.85, 1.02), (2.1, 3.2, 1.02), .04, IRON, 6) \
        + rod((1.15, 2.6, 1.02), (1.15, 2.92, 1.02), .05, IRON, 6)
    return pulpit + machine_gun + assault_gun(
        "star", hull, Casemate(-1.5, 2.1, 1.15, .6, 0, True, "roller"), Gun(1.9, .115, False, 26))


def o_i():
    hull = Hull(4.8, 2.3, 1.3, 2.9, 1.9, .25, 0, False, 8, "bogies", ("rivets", "skirts"))
    sentry = turret_with_gun("roundel", Turret(.72, .7, .8, "hexagon", extras=()), Gun(1.3, .06))
    main = Turret(1.7, 1.55, 1.5, "hexagon", .86, .1, 0, "plate")
    return (_japanese(hull, main, Gun(2.8, .19, elevation=13))
            + box(2.6, 4.5, 1.3, 1.9, -1.9, 1.9) + both_sides(move(sentry, 3.6, 1.9, 1.05, yaw=12)))


def karl():
    """A siege mortar: a stub of a barrel, wide enough to crawl into."""
    hull = Hull(5, 1.6, 1.3, 1.9, 0, .4, 0, False, 10, "bogies")
    tube = (barrel(Gun(2.9, .55)) + box(-1.5, .6, -.95, .95, -.95, .95)
            + both_sides(rod((-1.2, 1.15, .45), (1.3, 1.15, .45), .24)))
    cheek = slab([(-2.6, 1.9), (2.2, 1.9), (1, 3.5), (-.6, 3.5)], 1, 1.25)
    rail = pipe([(-4.4, 1.9, 1.5), (-4.4, 2.8, 1.5), (-1.6, 2.8, 1.5), (-1.6, 1.9, 1.5)], .04, IRON)
    pivots = rod((.2, 3, -1.4), (.2, 3, 1.4), .32, IRON)
    return join((chassis(hull), both_sides(cheek + rail), pivots, cupola(3.8, 1.9, -.8),
                 move(tube, .3, 3.2, tilt=42)))
