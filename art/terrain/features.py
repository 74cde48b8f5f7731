"""What stands on a map, drawn from the front with its foot on the origin. Each takes a source of chance."""
from kit.draw import INK, PAPER, at, disc, line, mix, outline, path, polar, rect
from terrain.ground import SUNLIGHT, shade

PEN = "#33291f"
SNOW = "#f8faf6"


def _inked(d, colour):
    return path(d, colour, PEN, .9)


def mountain(rock, cap=None, height=62):
    def draw(rng):
        h = height * rng.uniform(.65, 1.2)
        w = h * rng.uniform(.75, 1)
        spine = [(0, -h), (-h * .12, -h * .6), (h * .08, -h * .35), (-h * .1, h * .12)]
        left, right = [(-w, 0), (-w * .45, -h * .45)], [(w, 0), (w * .5, -h * .38), (w * .3, -h * .68)]
        summit = [(0, -h), (w * .3, -h * .68), (w * .12, -h * .72), (w * .08, -h * .52), (-h * .09, -h * .7)]
        gullies = f"M{w * .3},{-h * .68}l{-w * .04},{h * .36}M{w * .5},{-h * .38}l{-w * .06},{h * .3}"
        return (shade(0, 0, w) + path(outline(spine + right), mix(rock, SUNLIGHT, .35))
                + path(outline(spine + left), mix(rock, "#1c3547", .52)) + line(gullies, rock, 2)
                + path(outline(summit), cap or mix(rock, SUNLIGHT, .65))
                + line(outline(left + spine[:1] + right[::-1], False), PEN, 1.4))
    return draw


def volcano(rng):
    plume = [disc(4 + i * i * .9, -78 - i * 9, 6 + i * 2.2, mix("#6a6466", PAPER, i / 8)) for i in range(7)]
    return (shade(0, 0, 70) + path("M-70,0Q-30,-24 -14,-68H14Q30,-24 70,0Q0,22 -70,0Z", "#8a7668", PEN, 1.4)
            + path("M-70,0Q-30,-24 -14,-68H0L-8,-40L2,-24L-12,11Q-44,9 -70,0Z", "#453f48")
            + line("M6,-66l5,22l-4,10l9,20", "#f07a30", 3) + disc(0, -68, 14, "#e2542a", PEN, 1.4, squash=.35)
            + at(0, 0, *plume, turn=rng.uniform(-3, 3), opacity=.9))


def pine(green, tips=None):
    def draw(rng):
        tiers = [at(0, -4 - i * 8, path("M-10,0L0,-16L10,0Z", mix(green, INK, .45), mix(green, INK, .7), .8),
                    path("M0,-16L10,0L1,-3Z", tips or mix(green, SUNLIGHT, .15)), scale=1 - i * .2) for i in range(3)]
        return at(0, 0, shade(0, 0, 9), line("M0,0v-5", PEN, 2), *tiers, scale=rng.uniform(.75, 1.15))
    return draw


def palm(rng):
    lean = rng.uniform(-7, 7)
    fronds = "".join(f"M0,0Q{x * .6:.0f},{y - 9:.0f} {x:.0f},{y + 3:.0f}Q{x * .5:.0f},{y * .5 - 2:.0f} 0,0"
                     for x, y in (polar(15, angle) for angle in (-195, -160, -120, -60, -20, 15)))
    return (shade(0, 0, 9) + line(f"M0,0Q0,-14 {lean:.0f},-25", "#6b4a2a", 2.6)
            + at(lean, -25, path(fronds, "#5c9a40", "#23452a", 1)))


def birch(rng):
    leaf = rng.choice(("#8fae48", "#b9b848", "#6f9a44"))
    return (shade(0, 0, 8) + line("M0,0V-16", PEN, 3.6) + line("M0,0V-16", SNOW, 2, dash="4 1.2")
            + disc(0, -22, 7.5, mix(leaf, INK, .35), PEN, .8, squash=1.5) + disc(1.8, -24, 5, leaf, squash=1.6))


def cypress(rng):
    return at(0, 0, shade(0, 0, 6), _inked("M0,0C-8,-4 -5,-20 0,-32C5,-20 8,-4 0,0Z", "#2c4c32"),
              path("M1,-3C6,-8 3,-20 0,-30Z", "#56803f"), scale=rng.uniform(.7, 1.1))


def boulder(rock):
    def draw(rng):
        return at(0, 0, shade(0, 0, 9), _inked("M-9,1L-6,-7L1,-11L8,-5L9,1Z", mix(rock, INK, .35)),
                  path("M1,-10L7,-5L8,0L0,-1L-2,-6Z", mix(rock, SUNLIGHT, .3)), scale=rng.uniform(.5, 1.1))
    return draw


def cottage(roof, wall=PAPER):
    def draw(rng):
        return at(0, 0, shade(0, 0, 14), _inked("M-11,0V-11H5V0Z", wall), _inked("M5,0V-11L9,-19L13,-12V-2Z", wall),
                  path("M5,0V-11L9,-19L13,-12V-2Z", INK, opacity=.25),
                  _inked("M-13,-10L-8,-20H9L5,-10Z", mix(roof, INK, rng.uniform(0, .25))),
                  line("M-7,-6v1M-3,-6v5M1,-6v1", PEN, 1.6), flip=rng.random() < .5)
    return draw


def kasbah(rng):
    h = rng.uniform(10, 18)
    dome = _inked(f"M-7,{-h}a7,8 0 0 1 14,0Z", rng.choice((SNOW, "#4f9a9a"))) * (rng.random() < .4)
    return (shade(0, 0, 13) + dome + rect(-10, -h, 20, h, "#f6ecd4", PEN, .9) + rect(-10, -h, 6, h, "#b9a488")
            + path("M0,0v-5a2.5,3 0 0 1 5,0v5Z", PEN))


def hut(rng):
    return at(0, 0, shade(0, 0, 12), line("M-7,0v-6M7,0v-6", PEN, 1.6), rect(-8, -11, 16, 7, "#8a6238", PEN, .9),
              _inked("M-13,-9L-5,-22H5L13,-9Z", "#d8b864"), line("M-5,-11l2,-8M1,-11v-8M7,-11l-3,-8", "#96783a", 1),
              scale=rng.uniform(.85, 1.1))


def ruin(wall):
    """A gutted block of flats; some still burn."""
    def draw(rng):
        h = rng.uniform(22, 40)
        top = [(x, -h + rng.uniform(0, 13)) for x in (-13, -7, -2, 4, 9, 13)]
        windows = "".join(f"M{x},{-y}v-4" for x in (-4, 2, 8) for y in range(4, int(h) - 14, 8))
        return (shade(0, 0, 16) + _inked(outline([(-13, 0), *top, (13, 0)]), mix(wall, INK, rng.uniform(0, .3)))
                + path(outline([(-13, 0), *top[:2], (-7, 0)]), INK, opacity=.4)
                + line(windows, "#ffb040" if rng.random() < .25 else PEN, 2.8, dash="4 0"))
    return draw


def smoke(rng):
    puffs = [(i * i * .5 + rng.uniform(-3, 3), -10 - i * 8, 5 + i * 1.5) for i in range(10)]
    return (at(0, 0, *(disc(x, y, r, "#34302f") for x, y, r in puffs),
               *(disc(x + r * .25, y - r * .2, r * .62, "#5c5450") for x, y, r in puffs), opacity=.85)
            + path("M-10,0Q-12,-10 -5,-17L-3,-9L2,-25Q13,-10 10,0Z", "#e8622a")
            + path("M-5,0L1,-13Q7,-5 5,0Z", "#ffd36b"))


def _tower(top):
    def draw(_rng):
        return (shade(0, 0, 20) + rect(-20, -14, 24, 14, PAPER, PEN, .9) + _inked("M-22,-14l4,-9H2v9Z", "#6a5a54")
                + rect(0, -36, 13, 36, PAPER, PEN, .9) + rect(.5, -35, 4, 35, INK, opacity=.2)
                + line("M7,-30v4M7,-7v6M-14,-9v3M-7,-9v3", PEN, 2.4) + at(6.5, -36, top))
    return draw


church = _tower(_inked("M-8,0L0,-24L8,0Z", "#3d5560"))
onion_church = _tower(_inked("M-5,0C-16,-10 -2,-14 0,-24C2,-14 16,-10 5,0Z", "#e8b840"))
minaret = _tower(_inked("M-9,0v-3h5v-10q4,-12 8,0v10h5v3Z", "#e6d6b0"))


def pagoda(roof, wall):
    def draw(_rng):
        eaves = _inked("M-20,-13Q-10,-13 -7,-21H7Q10,-13 20,-13L16,-9H-16Z", roof)
        storey = rect(-11, -12, 22, 12, wall, PEN, .9) + eaves
        return (shade(0, 0, 20) + line("M0,-40v-24", "#c8962a", 2)
                + "".join(at(0, -i * (17 - i * 1.3), storey, scale=1 - i * .18) for i in range(4)))
    return draw


def factory(_rng):
    stacks = [_inked(f"M{x - 3.5},-16L{x - 2},-58h4L{x + 3.5},-16Z", "#8a4a36") for x in (-18, -4, 10)]
    return (shade(0, 0, 38) + "".join(stacks) + _inked("M-32,0V-18l16,-10v10l16,-10v10l16,-10v10l16,-10V0Z", "#a8664a")
            + line("M-28,-9H28", "#ffc860", 6, dash="5 3"))


def colonnade(_rng):
    """A city gate, or a temple."""
    columns = [rect(x - 2.5, -28, 5, 26, "#e6dabc", PEN, .8) for x in range(-25, 26, 10)]
    return (shade(0, 0, 36) + rect(-27, -28, 54, 26, "#4a423c") + "".join(columns)
            + _inked("M-32,0v-3h64v3ZM-31,-28v-7h14v-7h34v7h14v7Z", "#d6c8a4")
            + _inked("M-7,-42l2,-9h10l2,9Z", "#5aa08a"))


def arena(_rng):
    arches = "".join(line(f"M-30,{y}Q0,{y + 11} 30,{y}", "#4a382c", 6, dash="4 3.4") for y in (-6, -17))
    return (shade(0, 0, 40) + _inked("M-34,-2V-32Q-10,-48 14,-38L20,-30H34V-2Q0,14 -34,-2Z", "#dcb884")
            + disc(-2, -29, 26, "#7a5a40", squash=.25) + arches)


def windmill(rng):
    start = rng.uniform(20, 70)
    sails = [at(0, -24, rect(0, -3.5, 19, 5, PAPER, PEN, .9), turn=start + i * 90) for i in range(4)]
    return shade(0, 0, 11) + _inked("M-8,0L-5,-26L0,-31L5,-26L8,0Z", "#8a6238") + "".join(sails)
