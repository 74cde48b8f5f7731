"""The specks that particle effects are made of. They are white: the emitters in data/particles colour them."""
import math

from catalogue import ATLAS, PNG, Picture
from kit.draw import at, disc, glow, outline, path

WHITE = "#ffffff"
RIM = "#5a5a5a"


def _haze(radius, opacity):
    """A disc that fades from its centre along a bell curve."""
    steps = 12
    stops = [(WHITE, round(opacity * math.cos(i / steps * math.pi / 2) ** 2.4, 3)) for i in range(steps + 1)]
    return disc(0, 0, radius, glow(*stops))


def puff(w, h):
    return at(w / 2, h / 2, _haze(w / 2 - 1, 1))


def _sign(w, h, corners):
    return at(w / 2, h / 2, _haze(w / 2 - 1, .7), path(outline(corners), WHITE, RIM, 2))


def cross(w, h):
    arm, half = w * .3, w * .1
    quarter = [(-half, -arm), (half, -arm), (half, -half)]
    corners = []
    for _ in range(4):
        corners += quarter
        quarter = [(-y, x) for x, y in quarter]
    return _sign(w, h, corners)


def down_arrow(w, h):
    shaft, head, length = w * .1, w * .27, h * .3
    return _sign(w, h, [(-shaft, -length), (shaft, -length), (shaft, 0), (head, 0), (0, length), (-head, 0),
                        (-shaft, 0)])


PICTURES = [
    # Always loaded and in one atlas with the sockets and the shot marks, so that smoke over a board batches with them.
    Picture("particle", "shared", (64, 64), ATLAS, puff),
    Picture("particle_heal", "builtin", (64, 64), PNG, cross),
    Picture("particle_debuff", "builtin", (64, 64), PNG, down_arrow),
]
