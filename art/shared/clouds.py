"""Thin cloud, seen from above, that drifts over the map and the battlefield."""
import random

from catalogue import PNG, STAGE, Picture
from kit.draw import INK, at, disc, glow


def clouds(w, h):
    """Whatever leaves one side comes in at the other, so that copies join. It never hides the cards below."""
    rng = random.Random(5)
    puffs = []
    for i, lane in enumerate((.16, .72, .4, .88, .28, .6)):
        x, y, length = (i + rng.random() * .6) * w / 6, lane * h, rng.uniform(90, 170)
        for _ in range(22):
            along = rng.uniform(-1, 1)
            puffs.append((x + along * length, y + rng.gauss(0, 15) - along * 14,
                          rng.uniform(30, 70) * (1.15 - abs(along) * .6)))

    def layer(colour, opacity):
        fill = glow((colour, opacity), (colour, opacity * .65), (colour, 0))
        return "".join(disc(x + shift, y, r, fill, squash=.65)
                       for x, y, r in puffs for shift in (-w, 0, w) if -150 < x + shift < w + 150)

    return at(-22, 34, layer(INK, .022)) + layer("#fffaf0", .06)


PICTURES = [Picture("clouds", "misc", STAGE, PNG, clouds)]
