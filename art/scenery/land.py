"""Ground, water and the far line of the land."""
from kit.draw import at, clip, curve, fade, mix, outline, path, rect


def hills(scene, y, height, depth):
    p = scene.palette
    crest = [(x, y - scene.between(0, height)) for x in range(-60, scene.width + 121, 60)]
    return path(curve(crest) + f"V{scene.height}H-60Z",
                fade(p.distant(depth), p.distant(min(1, depth + .25)),
                     along=(0, y - height, 0, y + 30), absolute=True))


def peak(scene, x, y, height, depth=.6, spread=1.5):
    """A snow-capped mountain; a `spread` below 1 makes a crag of the volcano."""
    p, half, top = scene.palette, height * spread, y - height
    shape = (f"M{x - half},{y}Q{x - half * .35},{y - height * .4} {x - 5 * spread},{top}"
             f"h{10 * spread}Q{x + half * .35},{y - height * .4} {x + half},{y}Z")
    snowline = [(x + i * height * .09, top + height * (scene.between(.3, .42) if i % 2 else .22))
                for i in range(-6, 7)]
    shade = f"M{x},{top}l-8,{height * .3}l10,{height * .2}l-26,{height * .5}H{x - half}V{top}Z"
    return clip(path(shape, "#000"),
                path(shape, fade(p.distant(depth - .15), p.distant(depth + .25))),
                path(outline([(x - half, top), *snowline, (x + half, top)]), p.sun),
                path(shade, p.high, opacity=.3))


def cliff(scene, reach, y, height, depth):
    """A headland that juts `reach` in from the left."""
    p = scene.palette
    top, colour, svg = y - height, p.distant(depth), ""
    for i in range(6, -1, -1):
        edge, drop = reach * (i + 1) / 7, height * (i / 7) ** 2.6 + scene.between(0, 12)
        pillar = [(-10, top + drop - 6), (edge - 12, top + drop), (edge - 3, top + drop + 16),
                  (edge + scene.between(-6, 6), (top + drop + y) / 2), (edge + 12, y), (-10, y)]
        svg += (path(outline(pillar), mix(colour, p.low, .3))
                + at(-scene.between(5, 12), 3, path(outline(pillar), colour)))
    return svg


def dunes(scene, y):
    _, shade, body, light = scene.palette.tones(scene.palette.earth)
    svg = ""
    for x in scene.scatter(scene.many(3)):
        rise = scene.between(30, 62)
        crest = f"M{x - 150:.0f},{y + 20}Q{x - 50:.0f},{y - 5} {x:.0f},{y - rise:.0f}"
        svg += path(crest + f"q50,{rise * .7:.0f} 150,{rise + 20:.0f}Z", mix(body, light, .5))
        svg += path(crest + f"q14,{rise * .5:.0f} -34,{rise + 20:.0f}Z", mix(shade, body, .45))
    return svg


def _ripples(scene, height, colours):
    """Long flecks that grow towards the eye, about the origin."""
    svg = ""
    for _ in range(scene.many(46)):
        y = scene.between(.03, 1) ** 1.4 * height
        x, length = scene.between(-.6, .5) * scene.width, scene.between(18, 40) + y * .5
        svg += path(f"M{x:.0f},{y:.0f}q{length * .4:.0f},{-2 - y * .05:.1f} {length:.0f},0"
                    f"q{-length * .5:.0f},2 {-length:.0f},0", scene.rng.choice(colours), opacity=.7)
    return svg


def ground(scene, y, slope=0):
    deep, shade, body, light = scene.palette.tones(scene.palette.earth)
    reach, height = scene.width // 2 + 80, scene.height - y
    edge = curve([(x, scene.between(-4, 4)) for x in range(-reach, reach + 41, 40)])
    soil = fade(light, body, mix(body, shade, .7), deep,
                along=(0, -10, 0, height + 30), absolute=True)
    return at(scene.width / 2, y, path(f"{edge}V{height + 120:.0f}H{-reach}Z", soil),
              _ripples(scene, height, (shade, shade, light)), turn=slope)


def sea(scene, y):
    p, height = scene.palette, scene.height - y
    water = mix(p.mid, "#1f7f96", .6)
    deep = mix(water, p.ink, .6)
    return at(scene.width / 2, y,
              rect(-scene.width / 2, 0, scene.width, height,
                   fade(mix(water, p.low, .55), water, deep)),
              _ripples(scene, height, (deep, p.sun)), _ripples(scene, height, (p.low, deep)))


def patchwork(scene, y):
    """Fields seen from the air, running off to a hazy horizon."""
    p, height = scene.palette, scene.height - y
    crops = [mix(crop, p.mid, .25)
             for crop in ("#7d9444", "#c9b05a", "#55753c", p.earth, "#9aa850")]

    def corner(column, row):
        near = (row / 9) ** 1.9
        return (scene.width / 2 + (column + row * .35) * (14 + 120 * near),
                y + near * height * (1.25 + column * .07))
    svg = rect(0, y, scene.width, height, crops[0])
    for row in range(9):
        for column in range(-scene.many(16), scene.many(14)):
            field = [corner(column + u, row + v) for u, v in ((0, 0), (1, 0), (1, 1), (0, 1))]
            if any(-130 < x < scene.width + 130 for x, _ in field):
                svg += path(outline(field), scene.rng.choice(crops), p.distant(.35), .3 * row)
    return (svg
            + rect(0, y - 1, scene.width, height + 1, fade((p.low, 1), (p.low, .2), (p.ink, .35))))
