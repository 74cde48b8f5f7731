"""Every tracked vehicle, by name. Each is a function that builds its model."""
from functools import partial

from models.armour import (Casemate, Hull, Turret, assault_gun, chassis, cupola, tank,
                           turret_with_gun)
from models.parts import IRON, Gun, barrel
from solid.shapes import both_sides, box, join, move, pipe, rod, slab, upright

_german, _american = partial(tank, "cross"), partial(tank, "star")
_soviet, _japanese = partial(tank, "red star"), partial(tank, "roundel")

PANZER_III_HULL = Hull(half=2.75, beam=1.45, track=.95, deck=1.5, step=.85, glacis=.1, lean=0,
                       suspension="bogies", extras=("visor",))
PANZER_IV_HULL = Hull(half=2.95, beam=1.42, track=.95, deck=1.58, step=.8, glacis=.1, lean=0,
                      wheels=8, suspension="bogies", extras=("visor", "skirts"))
PANTHER_HULL = Hull(half=3.4, beam=1.7, track=1.08, deck=1.9, glacis=1.15, lean=.36, wheels=7,
                    suspension="interleaved")
SHERMAN_HULL = Hull(half=2.9, beam=1.32, track=1.12, deck=2, step=.1, glacis=1, lean=0,
                    suspension="bogies", extras=("links", "stowage"))
T_34_HULL = Hull(half=3, beam=1.5, track=1, deck=1.6, glacis=1.15, lean=.45, wheels=5,
                 extras=("hatch", "drums"))
IS_HULL = Hull(half=3.4, beam=1.55, track=1.02, deck=1.6, glacis=1.15, lean=.2, suspension="bogies",
               extras=("visor", "drums"))
CHI_HA_HULL = Hull(half=2.75, beam=1.17, track=.95, deck=1.5, step=.6, glacis=.4, lean=.22,
                   suspension="bogies", extras=("rivets", "visor"))

panzer_ii = partial(_german,
                    Hull(half=2.3, beam=1.12, track=.9, deck=1.38, step=.75, glacis=.1, lean=0,
                         narrow=True, wheels=5, extras=("visor",)),
                    Turret(length=.72, width=.62, height=.55, plan="hexagon", taper=.78, x=.1,
                           traverse=-8, extras=("cupola", "whip")),
                    Gun(length=1.25, bore=.04))
panzer_iii = partial(_german, PANZER_III_HULL,
                     Turret(length=1, width=.92, height=.68, plan="hexagon", taper=.8,
                            extras=("cupola", "bustle", "whip")),
                     Gun(length=1.45, bore=.07))
panzer_iv = partial(_german, PANZER_IV_HULL,
                    Turret(length=1.1, width=.98, height=.74, plan="hexagon", taper=.82,
                           extras=("cupola", "bustle")),
                    Gun(length=3, bore=.08, brake=True))
stug = partial(assault_gun, "cross",
               Hull(half=2.75, beam=1.45, track=.95, deck=1.35, step=.5, glacis=.5, lean=0,
                    suspension="bogies"),
               Casemate(back=-.9, front=1.7, height=.85, glacis=.35, lean=.15),
               Gun(length=2.7, bore=.085, brake=True, elevation=6))
panther = partial(_german, PANTHER_HULL,
                  Turret(length=1.25, width=1.15, height=.85, plan="wedge", taper=.76, x=-.1,
                         traverse=-6),
                  Gun(length=4.6, bore=.085, brake=True, elevation=10))
hummel = partial(assault_gun, "cross",
                 Hull(half=3.1, beam=1.45, track=.95, deck=1.45, glacis=1.2, lean=0, narrow=True,
                      wheels=8, suspension="bogies", extras=("hatch",)),
                 Casemate(back=-3, front=.5, height=1.65, glacis=.5, lean=.18, open=True,
                          mantlet="roller"),
                 Gun(length=3.9, bore=.125, elevation=30))
tiger = partial(_german,
                Hull(half=3.15, beam=1.8, deck=1.82, step=.75, glacis=.1, lean=0, wheels=7,
                     suspension="interleaved", extras=("visor",)),
                Turret(length=1.3, width=1.2, height=.85, plan="horseshoe", taper=.99, x=0,
                       traverse=-10, mantlet="plate", extras=("cupola", "bustle", "whip")),
                Gun(length=3.9, bore=.105, brake=True, elevation=10))
jagdpanther = partial(assault_gun, "cross", PANTHER_HULL,
                      Casemate(back=-1.2, front=3.27, height=1.6, glacis=2.2, lean=.62),
                      Gun(length=4.2, bore=.1, brake=True, elevation=8))
king_tiger = partial(_german,
                     Hull(half=3.7, beam=1.88, track=1.1, deck=2, glacis=1.05, lean=.3, wheels=9,
                          suspension="interleaved", extras=("links",)),
                     Turret(length=1.85, width=1.3, height=1, plan="wedge", taper=.8, x=-.2,
                            traverse=8, mantlet="snout"),
                     Gun(length=5, bore=.11, brake=True))

stuart = partial(_american,
                 Hull(half=2.2, beam=1.12, deck=1.72, step=.7, glacis=.2, lean=0, wheels=4,
                      suspension="bogies", extras=("rivets", "visor")),
                 Turret(length=.72, width=.7, height=.75, plan="horseshoe", taper=.95, x=0,
                        extras=("cupola", "roof gun", "whip")),
                 Gun(length=1.3, bore=.05))
sherman = partial(_american, SHERMAN_HULL,
                  Turret(length=1.1, width=.98, height=.88, traverse=-4,
                         extras=("cupola", "roof gun", "whip")),
                  Gun(length=2.1, bore=.09, elevation=12))
wolverine = partial(_american,
                    Hull(half=2.95, beam=1.5, track=1.1, deck=1.8, lean=.42, suspension="bogies",
                         extras=("rivets",)),
                    Turret(length=1.25, width=1.15, plan="wedge", taper=.72, x=.1, traverse=10,
                           mantlet="snout", extras=("open", "bustle")),
                    Gun(length=3.1, bore=.085))
hellcat = partial(_american,
                  Hull(half=2.7, track=.95, deck=1.42, glacis=.9, lean=.2, wheels=5,
                       extras=("hatch",)),
                  Turret(length=1.1, width=1, height=.72, taper=.9, x=.2, traverse=-14,
                         mantlet="plate", extras=("open", "bustle", "roof gun")),
                  Gun(length=3.4, bore=.075, brake=True, elevation=6))
pershing = partial(_american,
                   Hull(half=3.2, beam=1.75, track=1.15, deck=1.7, glacis=.8, lean=0,
                        extras=("stowage",)),
                   Turret(length=1.4, width=1.2, height=.92, taper=.9, x=.5, traverse=6,
                          mantlet="plate", extras=("cupola", "bustle", "roof gun")),
                   Gun(length=3.8, bore=.105, brake=True, elevation=12))

t_26 = partial(_soviet,
               Hull(half=2.3, beam=1.2, track=.95, deck=1.52, step=.9, glacis=.12, lean=0,
                    narrow=True, wheels=8, suspension="bogies", extras=("rivets", "visor")),
               Turret(length=.68, width=.66, height=.66, plan="drum", taper=.98, x=.1,
                      extras=("bustle", "ring aerial")),
               Gun(length=1.6, bore=.05))
bt_7 = partial(_soviet,
               Hull(half=2.8, beam=1.15, track=1, deck=1.5, step=.2, lean=.05, narrow=True,
                    wheels=4, extras=("hatch",)),
               Turret(length=.85, width=.72, height=.68, plan="drum", taper=.76, x=.4,
                      extras=("hatches",)),
               Gun(length=1.7, bore=.052))
t_34 = partial(_soviet, T_34_HULL,
               Turret(length=1.15, width=.98, height=.78, plan="hexagon", taper=.76, x=.55,
                      mantlet="snout", extras=("hatches",)),
               Gun(length=2.3, bore=.085, elevation=11))
su_76 = partial(assault_gun, "red star",
                Hull(half=2.5, beam=1.35, track=.8, deck=1.4, glacis=1.2, lean=0, narrow=True,
                     extras=("hatch",)),
                Casemate(back=-2.4, front=-.1, height=1.3, glacis=.45, lean=.35, open=True,
                         mantlet="plate"),
                Gun(length=2.9, bore=.07, brake=True, elevation=12))
kv_1 = partial(_soviet,
               Hull(half=3.35, beam=1.66, track=1.1, deck=1.68, step=.9, glacis=.3, lean=0,
                    narrow=True, suspension="bogies", extras=("visor", "rivets")),
               Turret(length=1.45, width=1.02, height=1.05, plan="box", taper=.9, x=.3,
                      traverse=-12, extras=("roof gun", "whip")),
               Gun(length=2))
su_100 = partial(assault_gun, "red star", T_34_HULL,
                 Casemate(back=-.3, front=2.88, height=1.2, glacis=1.5, lean=.42),
                 Gun(length=4.5, bore=.09, elevation=8))
is_2 = partial(_soviet, IS_HULL,
               Turret(length=1.6, width=1.15, height=.95, taper=.82, x=.7, traverse=-5,
                      extras=("cupola", "roof gun")),
               Gun(length=4.4, bore=.125, brake=True, elevation=11))
isu_152 = partial(assault_gun, "red star", IS_HULL,
                  Casemate(back=-.6, front=2.6, height=1.4, glacis=.65, lean=.3),
                  Gun(length=2.7, bore=.19, brake=True, elevation=14))

te_ke = partial(_japanese,
                Hull(half=1.85, beam=.98, track=.8, deck=1.25, glacis=.95, lean=.22, wheels=4,
                     suspension="bogies", extras=("visor",)),
                Turret(length=.58, width=.56, height=.56, plan="drum", taper=.76, x=-.1,
                       extras=("whip",)),
                Gun(length=.95, bore=.045))
ha_go = partial(_japanese,
                Hull(half=2.15, beam=1.05, track=.85, deck=1.5, step=.6, glacis=.3, lean=.2,
                     wheels=4, suspension="bogies", extras=("rivets", "visor")),
                Turret(length=.66, width=.6, height=.62, plan="drum", taper=.88, x=.2, traverse=12),
                Gun(length=1.05, bore=.05))
chi_ha = partial(_japanese, CHI_HA_HULL,
                 Turret(length=.82, width=.78, height=.66, plan="drum", x=.3,
                        extras=("cupola", "ring aerial")),
                 Gun(length=.95, bore=.08))
ka_mi = partial(_japanese,
                Hull(half=2.4, beam=1.38, track=.9, deck=1.62, glacis=.3, lean=0, wheels=4,
                     suspension="bogies", extras=("pontoon",)),
                Turret(length=.75, width=.75, height=.66, plan="drum", taper=.85, x=.3),
                Gun(length=1.4, bore=.05, elevation=14))
ho_ni = partial(assault_gun, "roundel", CHI_HA_HULL,
                Casemate(back=-.7, front=1.15, height=1.55, glacis=.35, lean=.35, open=True,
                         mantlet="plate"),
                Gun(length=2.3, bore=.08, elevation=18))
chi_nu = partial(_japanese, CHI_HA_HULL,
                 Turret(length=1.25, width=1, height=1, plan="hexagon", taper=.88, x=.1,
                        traverse=-10, mantlet="plate"),
                 Gun(length=2.3, bore=.08, brake=True))
chi_to = partial(_japanese,
                 Hull(half=3.2, beam=1.45, deck=1.8, step=.7, glacis=.3, lean=.25, wheels=8,
                      suspension="bogies", extras=("visor",)),
                 Turret(length=1.4, width=1.15, height=.95, plan="hexagon", taper=.82, x=.1,
                        traverse=6, extras=("cupola", "roof gun")),
                 Gun(length=3.6, bore=.085))


def priest():
    """The round gunner's "pulpit" gave it its name."""
    hull = Hull(half=2.9, beam=1.35, track=1.1, deck=1.6, step=.1, glacis=.8, lean=0,
                suspension="bogies", extras=("stowage",))
    pulpit = move(upright([(0, .45), (1.25, .45), (1.26, .52), (1.36, .52)]), 1.15, 1.3, 1.02)
    machine_gun = rod((.9, 2.85, 1.02), (2.1, 3.2, 1.02), .04, IRON, 6) \
        + rod((1.15, 2.6, 1.02), (1.15, 2.92, 1.02), .05, IRON, 6)
    return (pulpit + machine_gun
            + assault_gun("star", hull,
                          Casemate(back=-1.5, front=2.1, height=1.15, glacis=.6, lean=0, open=True,
                                   mantlet="roller"),
                          Gun(length=1.9, bore=.115, elevation=26)))


def o_i():
    hull = Hull(half=4.8, beam=2.3, track=1.3, deck=2.9, step=1.9, glacis=.25, lean=0, wheels=8,
                suspension="bogies", extras=("rivets", "skirts"))
    sentry = turret_with_gun("roundel", Turret(length=.72, width=.7, plan="hexagon", extras=()),
                             Gun(length=1.3, bore=.06))
    main = Turret(length=1.7, width=1.55, height=1.5, plan="hexagon", taper=.86, x=.1,
                  mantlet="plate")
    return (_japanese(hull, main, Gun(length=2.8, bore=.19, elevation=13))
            + box(2.6, 4.5, 1.3, 1.9, -1.9, 1.9) + both_sides(move(sentry, 3.6, 1.9, 1.05, yaw=12)))


def karl():
    """A siege mortar: a stub of a barrel, wide enough to crawl into."""
    hull = Hull(half=5, beam=1.6, track=1.3, deck=1.9, glacis=.4, lean=0, wheels=10,
                suspension="bogies")
    tube = (barrel(Gun(length=2.9, bore=.55)) + box(-1.5, .6, -.95, .95, -.95, .95)
            + both_sides(rod((-1.2, 1.15, .45), (1.3, 1.15, .45), .24)))
    cheek = slab([(-2.6, 1.9), (2.2, 1.9), (1, 3.5), (-.6, 3.5)], 1, 1.25)
    rail = pipe([(-4.4, 1.9, 1.5), (-4.4, 2.8, 1.5), (-1.6, 2.8, 1.5), (-1.6, 1.9, 1.5)], .04, IRON)
    pivots = rod((.2, 3, -1.4), (.2, 3, 1.4), .32, IRON)
    return join((chassis(hull), both_sides(cheek + rail), pivots, cupola(3.8, 1.9, -.8),
                 move(tube, .3, 3.2, tilt=42)))
