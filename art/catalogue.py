"""How a module of art/ tells the baker what it draws.

Any module may hold a `PICTURES` or a `MODELS` table; the baker finds it by itself (see docs/art.md):

    PICTURES = [
        Picture("tip_panel", "loading", (W * .8, 96), ATLAS, tip_panel),
        Picture("bg_loading", "loading", STAGE, JPG, loading_screen),
    ]
"""
from dataclasses import dataclass
from functools import partial
from pathlib import Path
from typing import Callable

PNG, JPG, ATLAS = "png", "jpg", "atlas"


@dataclass(frozen=True)
class Length:
    """Stage units plus shares of the stage's width and height. Write it as `W * .5 - 20`."""
    units: float = 0
    widths: float = 0
    heights: float = 0

    @staticmethod
    def of(value):
        return value if isinstance(value, Length) else Length(value)

    def __add__(self, other):
        other = Length.of(other)
        return Length(self.units + other.units, self.widths + other.widths, self.heights + other.heights)

    def __mul__(self, factor):
        return Length(self.units * factor, self.widths * factor, self.heights * factor)

    def __sub__(self, other):
        return self + Length.of(other) * -1

    def __truediv__(self, divisor):
        return self * (1 / divisor)

    __radd__, __rmul__ = __add__, __mul__


# The stage is 1024 x 768 (ipad), 960 x 640 (iphone4), 1136 x 640 (iphone5) or 1280 x 800 (android).
W, H = Length(widths=1), Length(heights=1)
STAGE = (W, H)


@dataclass(frozen=True)
class Picture:
    name: str       # the texture's name: unique in the whole game
    folder: str     # "common", "cards", "comic/comic_01"...; or "builtin"
    size: tuple     # width and height: numbers or Lengths
    stored: str     # ATLAS: a region of the folder's atlas; PNG or JPG: a file of its own
    draw: Callable  # (width, height) in whole stage units -> SVG text, origin top left
    atlas: str = ""  # names the atlas, where the game loads one by name


def frames(prefix, count, folder, size, draw, atlas=""):
    """The zero-padded atlas regions of a clip. `draw(width, height, phase)` gets a phase from 0 up to, not at, 1."""
    digits = max(2, len(str(count - 1)))
    return [Picture(f"{prefix}{i:0{digits}}", folder, size, ATLAS, partial(draw, phase=i / count), atlas)
            for i in range(count)]


@dataclass(frozen=True)
class Model:
    name: str        # becomes 3D/models/obj/<name>.obj
    build: Callable  # () -> Wavefront OBJ text


def data_path(path):
    """A file or folder of game data. Spell it whole, as in data_path("data/layouts"): the baker looks for
    such strings to learn that a module must be drawn again when that data changes."""
    return Path(__file__).parent.parent / path
