"""Smoke, dust, flashes and blasts."""
import math

from kit.draw import disc, fade, glow, line, mix, outline, path, polar
from scenery.sky import billow

EMBER, FLAME, GLARE = "#d8401c", "#f79a2b", "#fff2bf"


def smoke(scene, x, y, height, drift=-.4, depth=.3, side=1):
    """A column of a few separately lit masses, paler as it rises."""
    svg, low = "", scene.palette.low
    for stage in range(3, -1, -1):
        puffs = []
        for i in range(16):
            risen = ((stage + i / 13) / 4.2) ** 1.3
            girth = height * (.03 + .15 * risen)
            puffs.append((x + drift * height * risen ** 2 + scene.between(-girth, girth),
                          y - height * risen, girth * scene.between(.35, .85)))
        base = scene.palette.distant(depth - .12 + stage * .05)
        svg += billow(puffs, base, mix(base, low, .16), mix(base, low, .5), side)
    return svg


def dust(scene, x0, x1, y, size, colour=None):
    """A bank that is tall at x0 and dies away at x1."""
    p = scene.palette
    puffs = [(x0 + (x1 - x0) * i / 15, y - scene.between(0, size) * (1 - i / 16),
              size * scene.between(.45, .9) * (1 - i / 24)) for i in range(16)]
    colour = colour or p.earth
    return billow(puffs, mix(colour, p.mid, .3), mix(colour, p.sun, .4), p.sun)


def flash(scene, x, y, radius, aim=None):
    """A fireball; with `aim` in degrees, a muzzle flash."""
    spikes = [(scene.between(.65, 1.1) if i % 2 else scene.between(.3, .45), i * 15)
              for i in range(24)]
    if aim is not None:
        spikes = [(reach * (.6 + 1.3 * max(0, math.cos(math.radians(angle - 15))) ** 6),
                   angle + aim - 15) for reach, angle in spikes]
    tongues = [path(outline(polar(radius * reach * size, angle, x, y) for reach, angle in spikes),
                    colour) for colour, size in ((EMBER, 1), (FLAME, .78), (GLARE, .5))]
    return disc(x, y, radius * 1.7, glow((FLAME, .7), (FLAME, 0))) + "".join(tongues)


def blast(scene, x, y, radius):
    """A shell burst standing on the ground: thrown earth, smoke, then fire."""
    ink = scene.palette.ink

    def dome(size):
        def puff(angle):
            lift = math.sin(math.radians(angle - 180)) ** .6
            return (*polar(size * scene.between(.2, 1) * lift, angle, x, y),
                    size * scene.between(.16, .3))
        return [puff(angle) for angle in range(195, 350, 5)] + [(x, y - size * .2, size * .45)]

    def thrown(angle):
        return polar(radius * scene.between(.9, 1.35), angle + scene.between(-4, 4), x, y)
    earth = "".join(outline([(x - 9, y), thrown(a), (x + 9, y)]) for a in range(222, 325, 11))
    clods = "".join(disc(*thrown(a), scene.between(.8, 2.4), ink) for a in range(222, 325, 4))
    soot = mix(ink, EMBER, .3)
    return (disc(x, y - radius * .3, radius * 1.3, glow((FLAME, .9), (FLAME, 0)))
            + path(earth, soot) + clods
            + billow(dome(radius * .85), soot, mix(ink, EMBER, .55), FLAME)
            + billow(dome(radius * .58), mix(EMBER, FLAME, .45), FLAME, GLARE)
            + billow(dome(radius * .3), "#ffd45e", GLARE, GLARE))


def jet(scene, start, end, girth):
    """A tongue of burning fuel that swells from `start` to `end`."""
    def puffs(size, reach):
        steps = [i / 44 * reach for i in range(45)]
        return [(start[0] + (end[0] - start[0]) * t + scene.between(-.5, .5) * size * t * t,
                 start[1] + (end[1] - start[1]) * t + scene.between(-.9, .5) * size * t * t,
                 2.5 + size * t ** 1.5 * scene.between(.45, .9)) for t in steps]
    return (disc(*end, girth * 3, glow((FLAME, .7), (FLAME, 0)))
            + billow(puffs(girth, 1), EMBER, mix(EMBER, FLAME, .6), FLAME)
            + billow(puffs(girth * .62, .9), FLAME, "#ffd45e", GLARE))


def flak(scene, x, y, radius):
    """A shell burst in the air."""
    base = scene.palette.distant(.2)
    puffs = [(*polar(radius * scene.between(.3, .75), angle, x, y),
              radius * scene.between(.25, .45)) for angle in range(0, 360, 30)]
    return (billow(puffs + [(x, y, radius * .6)], base, mix(base, EMBER, .25), FLAME)
            + flash(scene, x, y, radius * .5))


def streak(colour, start, end, width):
    """A tracer or vapour trail, solid at its start and gone at its end."""
    return line(outline((start, end), False),
                fade((colour, .9), (colour, 0), along=(*start, *end), absolute=True), width)


def spout(scene, x, y, height):
    """The column of water that a shell throws up."""
    p = scene.palette
    puffs = [(x + scene.between(-.12, .12) * height * (1.1 - i / 30), y - height * i / 30,
              height * scene.between(.05, .12) * (1.2 - i / 36)) for i in range(30)]
    puffs += [(x + u * height * .07, y, height * .07) for u in range(-4, 5)]
    return billow(puffs, mix(p.mid, p.sun, .5), mix(p.low, p.sun, .7), "#ffffff")
