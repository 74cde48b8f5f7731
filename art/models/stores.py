"""Supplies, fittings for vehicles, and the instruments of the staff."""
from kit.draw import BRASS, GOLD, PAPER, RED, WOOD, polar, star
from models.armour import Turret, turret_with_gun
from models.gear import label
from models.ordnance import rocket, shell
from models.parts import (GLASS, GUNMETAL, IRON, LEATHER, RUBBER, STEEL, WEBBING, Gun, barrel, hoop,
                          stud)
from models.poses import KNEEL
from models.soldiers import Uniform, soldier
from models.weapons import cartridge, ppsh
from models.works import frond
from solid.shapes import (ball, both_sides, box, decal, egg, join, lathe, lengthwise, loft, move,
                          patch, pipe, rod, slab, upright)

PINE = "#b07c44"
TOWARDS_EYE = (0, 0, 1)


def crate(mark):
    planks = join(box(-.5, .5, i * .165, i * .165 + .155, -.3, .3, PINE) for i in range(3))
    battens = join(box(x, x + .12, 0, .52, -.33, .33) for x in (-.46, .34))
    return planks + battens + decal(mark, (0, .25, .3), (.17, 0, 0), (0, .17, 0))


def ammunition():
    belt = join(move(cartridge(.42), x, .5 + .1 * (1 - (x / .4) ** 2), .1, tilt=90 - x * 38)
                for x in [i * .088 for i in range(-4, 5)])
    loose = join(move(cartridge(.42), x, .04, z, yaw=yaw)
                 for x, z, yaw in ((-.3, .55, 10), (.15, .5, 35)))
    return crate("star") + belt + loose


def heavy_shells():
    places = ((.02, -.72), (.34, -.5), (.56, -.12))
    return (move(crate("red star"), -.2, yaw=-32)
            + join(move(shell(), x, 0, z, scale=1.35) for x, z in places))


def tungsten_rounds():
    return join(move(shell(RUBBER, RUBBER), x, 0, z, scale=size)
                for x, z, size in ((-.3, 0, 1), (.3, 0, 1), (0, .2, 1.18)))


def jerrycan(paint="paint"):
    side = [(-.32, 0), (.32, 0), (.35, .04), (.35, .7), (.16, .86), (-.32, .86), (-.35, .82),
            (-.35, .04)]
    ribs = join(rod((x * .1, .42 + y * .1, .155), (x * .26, .42 + y * .3, .155), .022, paint, 6)
                for x in (-1, 1) for y in (-1, 1))
    handles = join(pipe([(-.3, .86, z), (-.27, .97, z), (.08, .97, z), (.13, .86, z)], .02, paint)
                   for z in (-.1, 0, .1))
    return (slab(side, -.15, .15, paint) + ribs + box(-.1, .1, .32, .52, .15, .17, paint) + handles
            + rod((.24, .76, 0), (.34, .9, 0), .07, IRON))


def spare_tracks():
    link = (box(-.12, .12, -.03, .03, -.42, .42, IRON) + box(-.04, .04, .03, .08, -.4, .4, STEEL)
            + rod((.14, 0, -.46), (.14, 0, .46), .035, "#9a6034", 8)
            + both_sides(patch([(x, .034, z)
                                for x, z in ((-.1, .22), (-.05, .22), (-.05, .34), (-.1, .34))],
                               "ink")))
    return join(move(link, *polar(.95, angle), tilt=angle - 90) for angle in range(-12, 110, 17))


def _bolts(places, z, radius):
    return join(lathe((x, y, z), (x, y, z + radius * .8), [(0, radius), (1, radius)], STEEL, 6)
                + stud((x, y, z + radius * .8), TOWARDS_EYE, radius * .5, IRON) for x, y in places)


def side_skirts():
    plate = (slab([(-.3, .1), (.3, 0), (.3, 1), (-.3, 1)], 0, .03, "#c4a45c")
             + _bolts([(x, y) for x in (-.2, .2) for y in (.88, .3)], .03, .035))
    return (join(move(plate, i * .52, 0, i * .05, yaw=6) for i in (-1, 0, 1))
            + rod((-.95, 1.06, -.05), (.95, 1.06, .05), .035, IRON)
            + join(box(x - .03, x + .03, .92, 1.11, -.08, .11, IRON) for x in (-.52, 0, .52)))


def bolted_armour():
    plate = slab([(-.55, 0), (.55, 0), (.55, .95), (.35, 1.2), (-.35, 1.2), (-.55, .95)], -.1, .1)
    bolts = _bolts(
        [(-.4, .15), (0, .15), (.4, .15), (-.4, .55), (.4, .55), (-.34, .98), (.34, .98)], .1, .075)
    return plate + bolts + decal("red star", (0, .66, .1), (.22, 0, 0), (0, .22, 0))


def gun_pod():
    pod = lengthwise([(-1, .03), (-.5, .2), (.2, .26), (.6, .2), (.8, .1)], STEEL, 16)
    pylon = slab([(-.5, .15), (.45, .15), (.35, .5), (-.6, .5)], -.05, .05)
    cannons = both_sides(move(barrel(Gun(length=.95, bore=.042, brake=True), GUNMETAL), .55, 0,
                              .09))
    rounds = join(move(cartridge(.36), x, -.56, .2, tilt=90) for x in (-.4, -.31, -.22, -.13, -.04))
    return pod + pylon + cannons + rounds


def night_sight():
    lamp = (lengthwise([(-.3, .1), (-.2, .32), (.05, .44), (.16, .45)], GUNMETAL, 20)
            + lengthwise([(.16, .39), (.2, .3), (.22, .02)], "#e0342a", 20)
            + ball((.2, 0, 0), .08, "#ffb090"))
    scope = lengthwise([(-.55, .07), (-.3, .07), (-.28, .12), (.3, .12), (.32, .16), (.5, .16)],
                       "paint")
    return (move(lamp, y=1.1) + move(scope + rod((.5, 0, 0), (.505, 0, 0), .13, "#6dff9a"), y=.45)
            + rod((0, 0, 0), (0, .8, 0), .06, IRON)
            + upright([(0, .36), (.07, .34), (.14, .1)], IRON))


def hedge_cutter():
    tusk = loft([[(0, .1, -.12), (0, .1, .12), (0, .62, 0)],
                 [(1.05, .1, -.01), (1.05, .1, .01), (1.05, .13, 0)]],
                STEEL)
    return (box(-.16, 0, 0, .66, -1, 1) + join(move(tusk, z=z) for z in (-.8, -.27, .27, .8))
            + both_sides(box(-.6, -.1, .35, .55, .55, .72, IRON)))


def rocket_rack(count, head, body):
    rail = box(-.5, .5, .1, .16, -.025, .025, IRON) + rocket(head, body)
    return join(move(rail, i * .12, i * -.42) for i in range(count))


def calliope():
    tubes = join(rod((-.9, y, z), (.9, y, z), .1) + rod((.9, y, z), (.905, y, z), .078, "ink")
                 for y in (0, .2, .4) for z in [i * .2 - .5 for i in range(6)])
    bands = join(box(x, x + .08, -.12, .52, -.62, .62, IRON) for x in (-.6, .5))
    return (move(tubes + bands, y=.8, tilt=24)
            + both_sides(pipe([(-.5, .45, .64), (0, 0, .64), (.5, .95, .64)], .045, IRON)))


def _dial(x, y, z, radius, face=PAPER):
    return (rod((x, y, z - .1), (x, y, z), radius, BRASS, 16)
            + rod((x, y, z), (x, y, z + .005), radius * .82, face, 16)
            + rod((x, y, z + .01), (x + radius * .4, y + radius * .55, z + .01), radius * .06, RED,
                  4))


def bombsight():
    base = box(-.4, .4, 0, .38, -.28, .28, GUNMETAL) + upright([(.38, .18), (.5, .15)], STEEL)
    head = (egg((-.62, .72, 0), (.2, .72, 0), .29, GUNMETAL)
            + rod((-.1, .72, 0), (.48, .72, 0), .27, GUNMETAL, 16))
    eyepiece = lathe((.05, .9, 0), (0, 1.28, 0), [(0, .09), (.6, .08), (.65, .12), (1, .14)],
                     RUBBER)
    window = ball((-.32, .94, .06), .1, GLASS)
    dials = _dial(.22, .72, .32, .17) + _dial(-.2, .2, .34, .12) + _dial(.16, .2, .34, .09)
    knobs = join(rod((.48, y, .08), (.66, y, .08), .085, STEEL) for y in (.62, .84))
    return base + head + eyepiece + window + dials + knobs


def tank_riders():
    turret = turret_with_gun(
        "red star", Turret(length=1, width=.85, plan="hexagon", taper=.8, extras=()),
        Gun(length=1, bore=.08))
    rail = pipe([(-.7, .18, .62), (-.7, .2, .9), (.5, .2, .95), (.5, .18, .65)], .025, STEEL)
    rider = soldier(KNEEL, Uniform(kit=("roll",)), ppsh())
    return (turret + rail + move(rider, -1.15, 0, .45, scale=1.45)
            + move(rider, -.1, .8, -.1, scale=1.45))


def camouflage_net():
    def knot(u, v):
        return u * .2, 1.1 + v * .2 - .16 * (1 - (u / 3) ** 2), .06 * ((u + v) % 2)
    cords = join(rod(knot(u, v), knot(u + 1, v + step), .009, WEBBING, 4)
                 for u in range(-3, 3) for v in range(-4, 1) for step in (-1, 1)
                 if (u + v) % 2 and -4 <= v + step <= 0)
    leaves = join(move(move(frond(.75), roll=70), x, y, .1, tilt=tilt)
                  for x, y, tilt in ((-.5, .2, 20), (-.5, .2, 55), (-.5, .2, 88), (0, .2, 30),
                                     (0, .2, 70)))
    return (cords + leaves
            + join(rod((x, 0, 0), (x, 1.25, 0), .025, "#a8b058", 6) for x in (-.62, .62)))


def chart():
    """A map lying flat."""
    def area(points, paint):
        return patch([(x, .022, z) for x, z in points], paint)
    sheet = box(-.75, .75, 0, .015, -.6, .6, PAPER)
    sea = area([(-.7, .55), (-.7, -.2), (-.1, .55)], "#7ab0c0")
    wood = area([(.2, -.55), (.7, -.55), (.7, .2), (.35, -.1)], "#9ab070")
    route = pipe([(-.2, .03, .35), (.2, .03, .48), (.62, .03, .36)], .012, RED, 4)
    return sheet + sea + wood + route


def _instructions():
    lines = join(label(-.32, end, y, y + .018, .012, "ink")
                 for y, end in ((.3, -.1), (.36, .02), (.42, -.02), (.48, .04), (.54, -.14)))
    return label(-.38, .1, .22, .62, .005, PAPER) + lines + _dial(.3, .42, .04, .12)


def cipher_machine():
    keys = join(move(upright([(0, .012), (.05, .012), (.051, .036), (.066, .036)], PAPER, 8),
                     x * .095 + row * .02, .3, .36 - row * .1)
                for row in range(3) for x in range(-4, 4))
    lamps = join(move(upright([(0, .03), (.012, .026)], GOLD if (x + row * 3) % 5 == 0 else IRON,
                              8),
                      x * .095, .36, -row * .085)
                 for row in range(2) for x in range(-4, 5))
    rotors = join(rod((x, .36, -.27), (x + .07, .36, -.27), .11, BRASS, 12)
                  for x in (-.3, -.17, -.04))
    tape = join(box(x, x + .2, 0, .006, .52 + x * .2, .62 + x * .2, PAPER)
                + move(ball((0, 0, 0), .012, "ink"), x + .1, .006, .57 + x * .2)
                for x in (-.5, -.3, -.1, .1, .3))
    case = box(-.52, .52, 0, .26, -.45, .45, PINE)
    panel = box(-.47, .47, .26, .3, -.4, .42, RUBBER) + box(-.47, .47, .3, .36, -.4, .08, GUNMETAL)
    lid = move(box(-.52, .52, 0, .72, -.05, 0, PINE) + _instructions(), y=.26, z=-.45, roll=-10)
    return case + panel + keys + lamps + rotors + tape + lid


def medal():
    tips = [(x, -y) for x, y in star(.42, .45)]
    points = join(loft([[(0, 0, z), (*a, z * .1), (*b, z * .1)] for z in (-.02, .1)], GOLD)
                  for a, b in zip(tips, tips[1:] + tips[:1]))
    stripes = join(slab([(x, .66 - (.1 - abs(x + .05) * .4)),
                         (x + .1, .66 - (.1 - abs(x + .05) * .4)), (x + .1, 1.1), (x, 1.1)],
                        -.01, .01, paint)
                   for x, paint in zip((-.25, -.15, -.05, .05, .15),
                                       (RED, PAPER, "#2c6396", PAPER, RED)))
    return (points + stripes + move(hoop(.07, .016, BRASS, steps=10), y=.49)
            + box(-.29, .29, 1.08, 1.17, -.02, .03, BRASS))


def pocket_watch():
    marks = join(rod((*polar(.31, angle), .085), (*polar(.38, angle), .085), .012, "ink", 4)
                 for angle in range(0, 360, 30))
    case = lathe((0, 0, -.07), (0, 0, .07), [(0, .44), (.5, .5), (1, .47)], BRASS, 24)
    face = rod((0, 0, .07), (0, 0, .08), .41, PAPER, 24)
    hands = pipe([(-.16, .14, .1), (0, 0, .1), (.1, .3, .1)], .018, "ink")
    crown = rod((0, .48, 0), (0, .62, 0), .06, BRASS) + move(hoop(.13, .022, BRASS, steps=10), y=.7)
    return case + face + marks + hands + crown


def dynamite_and_plunger():
    sticks = join(rod((0, y, z), (.6, y, z), .065, RED)
                  for y, z in ((.065, -.065), (.065, .065), (.18, 0)))
    bundle = sticks + join(box(x, x + .05, 0, .25, -.135, .135, RUBBER) for x in (.12, .42))
    exploder = (box(-.3, .3, 0, .55, -.22, .22, PINE) + box(-.32, .32, .55, .6, -.24, .24, LEATHER)
                + label(-.16, .16, .2, .4, .223, BRASS))
    plunger = (rod((0, .6, 0), (0, 1.1, 0), .025, STEEL)
               + rod((-.28, 1.12, 0), (.28, 1.12, 0), .045, WOOD))
    wire = pipe([(-.2, .62, .15), (-.42, .5, .3), (-.4, .06, .5), (.1, .12, .55)], .012, GOLD)
    return exploder + plunger + move(bundle, .1, 0, .55, yaw=-12) + wire


def parachuted_crate():
    def gore(angle, paint):
        arcs = [[(x, 2.1 + y, z) for x, z in (polar(radius, angle + side) for side in (0, 30))]
                for y, radius in ((0, 1.15), (.4, 1.05), (.72, .75), (.9, .35), (.94, .02))]
        return loft([arc + [(0, arc[0][1] - .02, 0)] for arc in arcs], paint)
    cords = join(rod((0, .7, 0), (x, 2.1, z), .008, PAPER, 3, False)
                 for x, z in (polar(1.14, a) for a in range(0, 360, 30)))
    return (join(gore(angle, RED if angle % 60 else PAPER) for angle in range(0, 360, 30)) + cords
            + move(crate("star"), scale=1.3))


def radio_mast():
    def corner(level, angle):
        x, z = polar(1.3 * (1 - level / 7.4) ** 1.5 + .05, angle)
        return x, level, z
    struts = join(rod(corner(level, angle), corner(level + up, angle + turn),
                      .05 if turn == 0 else .028, paint, 4)
                  for level, paint in zip(range(7), (RED, PAPER) * 4)
                  for angle in range(45, 360, 90) for up, turn in ((1, 0), (1, 90), (0, 90)))
    hut = (box(1, 2.6, 0, .9, .2, 1.3, WEBBING)
           + slab([(.9, .9), (2.7, .9), (1.8, 1.45)], .1, 1.4, IRON))
    return struts + hut + label(1.3, 1.7, .35, .7, 1.31, GOLD) + ball((0, 7.2, 0), .16, GOLD)
