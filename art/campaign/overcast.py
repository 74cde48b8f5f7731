"""The cloud that lies between one theatre and the next, and along both sides of the campaign."""
import math

from kit.draw import INK, at, disc

SHADE, BODY, LIGHT = "#9fb2b8", "#d9dfd8", "#fbf6e4"


def cloud_bank(rng, start, end, size):
    """An unbroken bank along a line, which it hides. `size` is the radius of a middling puff."""
    count = round(math.dist(start, end) / size * 1.7)

    def row(spread, least, most):
        return [(start[0] + (end[0] - start[0]) * i / count + rng.uniform(-spread, spread) * size,
                 start[1] + (end[1] - start[1]) * i / count + rng.uniform(-spread, spread) * size,
                 size * rng.uniform(least, most)) for i in range(count + 1)]

    def layer(puffs, colour, shift, swell):
        return "".join(disc(x + r * shift, y - r * shift * 1.3, r * swell * 1.25, colour, squash=.8)
                       for x, y, r in puffs)

    fringe, core = row(1.15, .3, .8), row(.3, .8, 1.3)
    return (at(-size * .3, size * .45, layer(fringe + core, INK, 0, 1), opacity=.25)
            + layer(fringe + core, SHADE, 0, 1) + layer(fringe + core, BODY, .1, .84)
            + layer(core[::2], LIGHT, .22, .62) + layer(core[::2], BODY, .02, .56))
