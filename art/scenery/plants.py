"""Trees and undergrowth, in silhouette."""
import math

from kit.draw import at, curve, line, mix, outline, path
from scenery.sky import billow


def _foliage(palette, depth):
    return mix(palette.distant(depth), "#34582c", .6 * (1 - depth) + .08)


def pines(scene, y, height, depth, span=None, count=26):
    shapes = ""
    for _ in range(count if span else scene.many(count)):
        x, tall = scene.between(*(span or (0, scene.width))), height * scene.between(.5, 1)
        half = [(tall * (.035 * i + .03) * reach, y - tall + tall * i / 6.5)
                for i in range(1, 7) for reach in (1, .45)] + [(1, y + 20)]
        shapes += outline([(x, y - tall)] + [(x + u, v) for u, v in half]
                          + [(x - u, v) for u, v in half[::-1]])
    return path(shapes, mix(scene.palette.distant(depth), _foliage(scene.palette, depth), .5))


def tree(scene, x, y, height, depth, girth=.42, blossom=None):
    """A broad-leaved tree; a `girth` of .12 makes a poplar."""
    p = scene.palette
    puffs = []
    for i in range(34):
        rise = i / 33
        reach = height * girth * math.sin(.5 + rise * 2.4)
        puffs.append((x + scene.between(-reach, reach), y - height * (.3 + .62 * rise),
                      height * scene.between(.05, .07 + girth * .16)))
    bark = p.distant(depth)
    leaf = blossom or _foliage(p, depth)
    return (line(f"M{x:.0f},{y + 10:.0f}v{-height * .6:.0f}", bark, height * .05)
            + billow(puffs, leaf, mix(leaf, p.low, .2), mix(leaf, p.sun, .5)))


def hedge(scene, y, height, depth):
    p, leaf = scene.palette, _foliage(scene.palette, depth)
    puffs = [(x, y - scene.between(0, height * .6), height * scene.between(.3, .6))
             for x in scene.scatter(scene.many(34))]
    return billow(puffs, leaf, mix(leaf, p.low, .14), mix(leaf, p.low, .45))


def birches(scene, y, depth, count=7):
    """Pale trunks that run off the top of the sheet."""
    p, svg = scene.palette, ""
    for x in scene.scatter(scene.many(count)):
        girth = scene.between(9, 15) * (1.3 - depth)
        scars = "".join(f"M{-girth / 2 * scene.rng.choice((1, 0)):.1f},{-v:.0f}h{girth / 2:.1f}"
                        for v in [scene.between(0, y) for _ in range(16)])
        svg += at(x, y + 15, line(f"M0,0V{-y - 40:.0f}", p.distant(depth), girth + 3),
                  line(f"M1,0V{-y - 40:.0f}", mix(p.sun, p.mid, depth * .6), girth),
                  line(scars, p.distant(depth * .6), 2.4), turn=scene.between(-4, 4))
    return svg


def palm(scene, x, y, height, lean, depth):
    colour, top = scene.palette.distant(depth), (x + lean, y - height)
    trunk = (f"M{x - 5},{y}Q{x - 3},{y - height * .6} {top[0] - 2},{top[1]}"
             f"h4Q{x + 3},{y - height * .6} {x + 5},{y}Z")

    def droop(u):
        return (u - 18) ** 2 / 55 - 6
    frond = outline([(u, droop(u)) for u in range(0, 56, 4)]
                    + [(u, droop(u) + (11 * math.sin(u / 17) if u % 4 else 2))
                       for u in range(52, 0, -2)])
    return path(trunk, colour) + "".join(
        at(*top, at(0, 0, path(frond, colour), turn=angle + scene.between(-10, 10)),
           scale=height / 170, flip=flip)
        for angle in (-10, -45, -75, 22) for flip in (False, True))


def bamboo(scene, y, depth, count=8):
    colour, svg = scene.palette.distant(depth), ""
    leaf = path("M0,0Q18,-7 42,0Q18,5 0,0Z", colour)
    for x in scene.scatter(scene.many(count)):
        sprays = [at(0, -height, leaf, turn=scene.between(0, 180))
                  for height in [scene.between(y * .4, y) for _ in range(4)] for _ in range(3)]
        svg += at(x, y + 15, line(f"M0,0V{-y - 40:.0f}", colour, 11 - depth * 8, dash="52 2.5"),
                  *sprays, turn=scene.between(-6, 6))
    return svg


def _bank(scene, y):
    edge = [(x, y + scene.between(-9, 7)) for x in range(-30, scene.width + 61, 30)]
    return path(curve(edge) + f"V{scene.height}H-30Z", scene.palette.ink)


def verge(scene, y):
    """Dark grass in the foreground, for a card's numbers to sit on."""
    blades = ""
    for x in scene.scatter(scene.many(10)):
        for i in range(-3, 4):
            tall, lean = scene.between(22, 44) - abs(i) * 4, i * 6 + scene.between(-3, 6)
            blades += (f"M{x + i * 2 - 2:.0f},{y + 10}q0,{-tall * .6:.0f} {lean:.0f},{-tall:.0f}"
                       f"q{3 - lean:.0f},{tall * .45:.0f} {4 - lean:.0f},{tall:.0f}Z")
    return _bank(scene, y) + path(blades, scene.palette.ink)


def ferns(scene, y):
    """Broad jungle leaves in the foreground."""
    p = scene.palette
    leaf = (path("M0,0C14,-24 56,-30 92,-2C58,-6 30,16 0,0Z", p.ink)
            + line("M6,-2Q44,-17 84,-5", p.distant(.22), 1.4))
    return _bank(scene, y) + "".join(
        at(x, y + 16, at(0, 0, leaf, turn=angle + scene.between(-10, 10)), flip=flip,
           scale=scene.between(.6, .9))
        for x in scene.scatter(scene.many(3)) for angle in (-68, -36, -8) for flip in (False, True))


def wheat(scene, y):
    straw = mix(scene.palette.ink, scene.palette.earth, .2)
    grains = "".join(f"M0,{-40 - i * 6}q{side * 7},-3 {side * 7},-13q{-side * 7},4 {-side * 7},13Z"
                     for i in range(5) for side in (-1, 1))
    stalk = line("M0,30V-80M-5,-74l-4,-14M5,-74l4,-14", straw, 1.1) + path(grains, straw)
    return "".join(at(x, y + scene.between(8, 40), stalk, turn=scene.between(-8, 22))
                   for x in scene.scatter(scene.many(26))) + _bank(scene, y)


def rocks(scene, y):
    """Stones or rubble in the foreground."""
    p, svg = scene.palette, ""
    for x in scene.scatter(scene.many(8)):
        size = scene.between(.6, 1.4)
        svg += at(x, y + 6, path("M-26,6L-17,-16L4,-24L22,-10L28,6Z", p.ink),
                  path("M-17,-16L4,-24L22,-10L3,-15Z", p.distant(.3)),
                  scale=size, turn=scene.between(-25, 25))
    return svg + _bank(scene, y)
