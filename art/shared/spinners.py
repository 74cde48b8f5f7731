"""Everything that turns while the player waits."""
import math
from functools import partial

from catalogue import ATLAS, PNG, Picture, frames
from kit.draw import (BRASS, GOLD, GREEN, INK, PAPER, RED, at, clip, disc, glow, line, mix, outline, path, polar,
                      rect, star)
from kit.ui import BLUE, crossed_blades, enamel, metal, round_button

PHOSPHOR = "#8dffb0"


def sweep(radius, colour=PHOSPHOR, trail=110):
    """A radar's beam, pointing right, and its afterglow; for turning clockwise about the origin."""
    def wedge(degrees):
        x, y = polar(radius, -degrees)
        return path(f"M0,0H{radius}A{radius},{radius} 0 0 0 {x:.1f},{y:.1f}Z", colour, opacity=.025)
    return ("".join(wedge(trail * (i / 36) ** 1.8) for i in range(1, 37))
            + line(f"M0,0H{radius - 1}", mix(colour, "#ffffff", .6), max(1.5, radius / 60)))


def scope(radius):
    """A radar's glass and graticule, centred on the origin."""
    rings = "".join(disc(0, 0, radius * share, None, PHOSPHOR, .9, opacity=.35) for share in (.33, .66))
    return (disc(0, 0, radius, glow("#17492f", "#0c2a1d", "#06130e"), INK, 1.5) + rings
            + line(f"M{-radius},0H{radius}M0,{-radius}V{radius}", PHOSPHOR, .9, opacity=.3))


def mini_spinner(w, h, colour):
    spokes = (line(outline((polar(w * .23, i * 30), polar(w * .43, i * 30)), False), colour, w * .085,
                   opacity=.15 + .85 * i / 11) for i in range(12))
    return at(w / 2, h / 2, *spokes)


def propeller(w, h):
    blade = "M-3,-6C-11,-20 -9,-40 0,-45C9,-40 10,-20 3,-6Z"
    painted = path(blade, metal("#c9d0cc"), INK, 2) + clip(path(blade, "#000"), rect(-10, -46, 20, 9, GOLD))
    return at(w / 2, h / 2, disc(0, 0, 45, PAPER, opacity=.1),
              disc(0, 0, 45, None, PAPER, 1.5, opacity=.4, dash="60 34"),
              *(at(0, 0, painted, turn=turn) for turn in (0, 120, 240)),
              disc(0, 0, 10, glow(mix(RED, PAPER, .4), RED), INK, 2), scale=w / 100)


def listening(w, h, phase):
    """Waiting for the server."""
    radius = w * .35
    blip = disc(*polar(radius * .6, 300), 2.4, PHOSPHOR, opacity=1 - (phase - 300 / 360) % 1)
    return round_button(w / 2, h * .47, w * .43, INK, scope(radius), at(0, 0, sweep(radius), turn=phase * 360), blip)


def shuffling(w, h, phase):
    """Waiting for pictures: a card turning over."""
    turn = math.cos(phase * 2 * math.pi)
    colour = BLUE if turn > 0 else RED
    card = (rect(-25, -34, 50, 68, metal(BRASS), INK, 2.5, r=6) + rect(-20, -29, 40, 58, enamel(colour), INK, 1.2, r=3)
            + disc(0, 0, 14, INK, PAPER, 1.5, opacity=.5) + path(outline(star(12)), PAPER)
            + rect(-25, -34, 50, 68, INK, r=6, opacity=.5 * (1 - abs(turn))))
    lift = 5 * abs(math.sin(phase * 2 * math.pi))
    return at(w / 2, h / 2, disc(0, 0, w / 2, glow((INK, .7), (INK, .6), (INK, 0))),
              at(0, -lift, f'<g transform="scale({max(.06, abs(turn)):.3f} 1)">{card}</g>'))


def seeking(w, h, phase):
    """Queued for a match."""
    lamps = (disc(*polar(w * .295, i * 30 - 90), 2.3, GREEN, opacity=1 - .9 * ((phase - i / 12) % 1) ** .6)
             for i in range(12))
    return round_button(w / 2, h * .47, w * .43, "#232927", *lamps, crossed_blades(w * .38))


PICTURES = [
    Picture("preloader", "builtin", (110, 110), PNG, propeller),
    Picture("spinner_mini_black", "common", (44, 44), ATLAS, partial(mini_spinner, colour=INK)),
    Picture("spinner_mini_white", "common", (44, 44), ATLAS, partial(mini_spinner, colour="#ffffff")),
    *frames("sync_loading_", 30, "loading", (64, 66), listening),
    *frames("card_loading_", 30, "loading", (116, 116), shuffling),
    *frames("pvp_queue_", 24, "loading", (72, 74), seeking),
]
