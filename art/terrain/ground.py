"""What lies flat: fields, water, roads and scars. A cover is called with (rng, width, height)."""
from kit.draw import INK, PAPER, at, disc, fade, line, mix, outline, path, polar, rect, tile
from terrain.plan import blob, cluster, strew

SUNLIGHT = "#fff3c8"


def mottled(*colours):
    """Open country: the first colour, with terraced patches of the others."""
    def cover(rng, width, height):
        svg = rect(0, 0, width, height, colours[0])
        for x, y in strew(rng, width, height, width * height // 11000):
            size, colour = rng.uniform(35, 120), rng.choice(colours[1:])
            svg += "".join(path(outline(blob(rng, x, y, size * share, size * share * .55)), colour,
                                mix(colour, INK, .3), .7, opacity=.42) for share in (1, .6))
        tufts = "".join(f"M{x:.0f},{y:.0f}h{rng.uniform(2, 9):.0f}"
                        for x, y in strew(rng, width, height, width * height // 900))
        return svg + line(tufts, mix(colours[0], INK, .45), 1.1, opacity=.35)
    return cover


def fields(size, hedge, *crops, hedge_width=1.2):
    """A patchwork on a jittered, tilted grid."""
    def cover(rng, width, height):
        reach = int(max(width, height) / size) + 1
        span = range(-reach, reach + 1)
        knots = {(i, j): ((i + rng.uniform(-.22, .22)) * size, (j + rng.uniform(-.22, .22)) * size * .7)
                 for i in span for j in span}
        plots = [outline(knots[corner] for corner in ((i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1)))
                 for i in span[:-1] for j in span[:-1]]
        furrow = rect(0, 0, 5, 1.4, hedge, opacity=.22)
        ploughed = [path("".join(rng.sample(plots, len(plots) // 4)), tile(5, 5, furrow, angle)) for angle in (0, 90)]
        return at(width / 2, height / 2, *(path(plot, rng.choice(crops)) for plot in plots), *ploughed,
                  line("".join(plots), hedge, hedge_width, opacity=.6), turn=-17)
    return cover


def sea(rng, width, height, colour, shores):
    """Open water that shoals towards the shores, which are path data."""
    waves = "".join(f"M{x:.0f},{y:.0f}q5,-5 10,0q5,-5 10,0" for x, y in strew(rng, width, height, 190))
    shoals = [line(shores, mix(colour, "#b5e6cf", share), reach)
              for share, reach in ((.1, 120), (.22, 70), (.42, 38), (.7, 17))]
    return (rect(0, 0, width, height, colour) + line(waves, mix(colour, PAPER, .45), 1.3, opacity=.6)
            + "".join(shoals) + line(shores, PAPER, 9, opacity=.8))


def river(course, breadth, water, bank):
    d = outline(course, False)
    return (line(d, bank, breadth + 9) + line(d, mix(water, INK, .45), breadth + 2.5)
            + line(d, mix(water, PAPER, .22), breadth) + line(d, water, breadth * .6)
            + "".join(at(side * breadth * .22, side * breadth * .15, line(d, PAPER, 1, opacity=.3, dash=dash))
                      for side, dash in ((-1, "9 41 22 30"), (1, "16 57 6 23"))))


def road(course, breadth, soil):
    """A dirt road with two ruts."""
    d, dust = outline(course, False), mix(soil, PAPER, .22)
    return "".join(line(d, colour, breadth * share) for colour, share in
                   ((mix(soil, INK, .4), 1.2), (dust, 1), (mix(soil, INK, .1), .56), (dust, .34)))


def railway(course):
    d = outline(course, False)
    return line(d, "#3a332c", 8, dash="1.6 4.5") + line(d, "#3a332c", 2.2)


def tank_tracks(course, soil):
    tread = line(outline(course, False), mix(soil, INK, .5), 7, dash="3 3", opacity=.55)
    return at(-10, 0, tread) + at(10, 4, tread)


def marsh(rng, x, y, radius, water="#5f9490"):
    pools = "".join(outline(blob(rng, u, v, rng.uniform(.15, .4) * radius, rng.uniform(.07, .15) * radius))
                    for u, v in cluster(rng, x, y, radius, 13))
    reeds = "".join(f"M{u - 4:.0f},{v - 6:.0f}l3,6M{u:.0f},{v - 9:.0f}v9M{u + 4:.0f},{v - 6:.0f}l-3,6"
                    for u, v in cluster(rng, x, y, radius * 1.15, 34))
    return (line(pools, "#3f5232", 5, opacity=.6) + path(pools, fade(water, mix(water, PAPER, .25)))
            + line(reeds, "#34482a", 1.2))


def dunes(rng, x, y, radius, sand="#dfb970"):
    def dune(u, v):
        crest = "M-42,6C-24,2 -14,-14 4,-15C-4,-7 12,-2 2,8"
        return at(u, v, path("M4,-15C20,-14 30,0 48,5Q24,11 2,8H-10Z", fade(mix(sand, SUNLIGHT, .6), (sand, .2))),
                  path(crest + "Z", fade(mix(sand, "#7a4426", .6), (mix(sand, "#7a4426", .3), .3))),
                  scale=rng.uniform(.7, 1.3))
    return "".join(dune(*spot) for spot in sorted(cluster(rng, x, y, radius, 9), key=lambda spot: spot[1]))


def crater(rng, x, y, radius, soil):
    def ragged(share, dx=0, dy=0):
        return outline(polar(radius * share * rng.uniform(.86, 1.1), angle, dx * radius, dy * radius)
                       for angle in range(0, 360, 24))

    splash = outline(polar(radius * (rng.uniform(1.6, 2.7) if i % 2 else 1.3), i * 10) for i in range(36))
    return at(x, y, path(splash, mix(soil, INK, .55), opacity=.45), path(ragged(1.15), mix(soil, PAPER, .1)),
              path(ragged(.9), mix(soil, INK, .6)), path(ragged(.6, -.2, .25), mix(soil, INK, .25)))


def shelled(rng, x, y, radius, soil="#7a6a50"):
    return "".join(crater(rng, u, v, rng.uniform(3, 6), soil) for u, v in cluster(rng, x, y, radius, 7))


def canopy(rng, spots, size, colour):
    """Broad-leaved trees as one mass with lit crowns; separate round trees look like peas."""
    lobes = [(*polar(size * .55, angle + rng.uniform(0, 60), x, y), size * rng.uniform(.45, .75))
             for x, y in spots for angle in range(0, 360, 90)]

    def layer(dx, dy, swell, share=1):
        return "".join(f"M{x + dx * size - r * swell:.1f},{y + dy * size:.1f}"
                       f"a{r * swell:.1f},{r * swell:.1f} 0 1 0 0,-.1Z" for x, y, r in lobes if rng.random() < share)

    return (path(layer(-.5, .7, 1), INK, opacity=.3) + path(layer(0, .25, 1.1), mix(colour, INK, .55))
            + path(layer(.1, -.1, .8, .75), colour) + path(layer(.25, -.3, .48, .3), mix(colour, "#e8dc8a", .35)))


def shade(x, y, radius):
    """The pool of shadow under something that stands."""
    return disc(x - radius * .35, y + 1, radius, INK, squash=.35, opacity=.25)
