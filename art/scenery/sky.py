"""What is overhead: light, cloud and weather."""
import math

from kit.draw import at, clip, disc, fade, line, mix, outline, path, polar, rect


def backdrop(scene, horizon=340):
    p = scene.palette
    return scene.cover(fade(p.high, p.mid, p.low, mix(p.low, p.sun, .7),
                            along=(0, -10, 0, horizon), absolute=True))


def sun(scene, x, y, radius):
    return "".join(disc(x, y, radius * size, scene.palette.sun, opacity=opacity)
                   for size, opacity in ((2, .08), (1.45, .13), (1, .92)))


def moon(scene, x, y, radius):
    seas = ((-.3, -.3, .24), (.32, .1, .17), (-.1, .42, .13), (.2, -.52, .09))
    return sun(scene, x, y, radius) + "".join(
        disc(x + u * radius, y + v * radius, r * radius, scene.palette.low, opacity=.3)
        for u, v, r in seas)


def rays(scene, x, y, count=18):
    """Faint and tone on tone. Japan gets none, since they would recall its war flag."""
    if scene.palette.mark == "roundel":
        return ""
    step, reach = 360 / count, scene.width + scene.height
    wedges = [[(x, y), polar(reach, i * step, x, y), polar(reach, (i + .42) * step, x, y)]
              for i in range(count)]
    return path("".join(map(outline, wedges)), scene.palette.sun, opacity=.11)


def searchlight(scene, x, y, angle):
    ends = [polar(scene.height * 1.2, angle + spread, x, y) for spread in (-3.5, 3.5)]
    light = scene.palette.sun
    return path(outline([(x, y), *ends]),
                fade((light, .7), (light, .06), along=(x, y, *ends[0]), absolute=True))


def mist(scene, top, bottom, count=6):
    """Level bands of haze, as in a woodblock print."""
    svg = ""
    for i in range(count):
        length = scene.between(120, 220)
        colour = mix(scene.palette.low, scene.palette.sun, scene.between(0, .7))
        svg += at(scene.between(-80, scene.width - 100), top + (bottom - top) * i / count,
                  rect(0, 0, length, 10, colour, r=5),
                  rect(length * .3, 9, length * .85, 7, colour, r=3.5), opacity=.55)
    return svg


def billow(puffs, shade, body, light, side=1):
    """Overlapping (x, y, radius) puffs, lit as one mass."""
    def layer(colour, shift, size):
        return "".join(disc(x - side * r * shift, y + r * shift, r * size, colour)
                       for x, y, r in puffs)
    return clip(layer(light, 0, 1),
                layer(light, 0, 1.1), layer(body, .13, .99), layer(shade, .42, .86))


def cloud(scene, x, y, width, side=1, bank=False):
    """Flat-bottomed, unless it is a `bank` seen from above."""
    p, puffs = scene.palette, []
    for i in range(17):
        swell = math.sin(i / 16 * math.pi) ** 1.5
        puffs.append((x + (i / 16 - .5) * width, y - swell * width * scene.between(0, .2),
                      width * (.03 + swell * scene.between(.05, .12))))
    if bank:
        puffs += [(x + u * width, y + width * .2, width * .27) for u in (-.3, 0, .3)]
    tint = mix(p.mid, p.low, min(1, max(0, y / scene.height * 1.45)))
    mass = billow(puffs, mix(tint, p.mid, .35), mix(tint, p.sun, .45), p.sun, side)
    return mass if bank else clip(rect(x - width, y - width, width * 2, width + 3, "#000"), mass)


def specks(scene, count=60, size=1.8, colour=None):
    """Snow, sparks or stars."""
    return "".join(disc(scene.between(0, scene.width), scene.between(0, scene.height),
                        scene.between(.5, size), colour or scene.palette.sun)
                   for _ in range(scene.many(count)))


def rain(scene):
    drops = "".join(f"M{scene.between(0, scene.width + 20):.0f},"
                    f"{scene.between(-20, scene.height):.0f}l-9,30" for _ in range(scene.many(90)))
    return line(drops, scene.palette.sun, 1, opacity=.35)


def parachute(x, y, radius, colour, cord):
    """A distant canopy with its load."""
    cords = "".join(f"M{u},0L0,32" for u in (-20, -7, 7, 20))
    canopy = "M-20,0C-20,-24 20,-24 20,0q-6,-5 -13,0q-7,-5 -14,0q-7,-5 -13,0Z"
    return at(x, y, line(cords, cord, .7), path(canopy, colour),
              path("M0,-18C9,-14 8,-6 7,0q7,-5 13,0C20,-12 10,-18 0,-18Z", cord, opacity=.25),
              line("M0,32v8l-2,7M0,40l3,6", cord, 3), scale=radius / 20, turn=8)
