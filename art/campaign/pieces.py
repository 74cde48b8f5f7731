"""The pieces that mark levels on the map: a model for each game mode on an enamelled base, and the star.

The map has no lights. A piece's texture holds one row of tones for each of its paints, and every corner
points at the tone that the sun gives it.
"""
import math
from functools import cache, partial

from catalogue import PNG, Model, Picture
from kit.draw import BRASS, GOLD, INK, RED, USA, fade, rect, star
from kit.ui import AMBER, BLUE, OLIVE
from models import aircraft, stores, tanks, works
from models.soldiers import banner
from solid.shapes import Camouflage, Part, ball, join, move, repaint, rod, upright
from solid.vectors import area_vector, dot, sides, unit

BASE_RADIUS, BASE_HEIGHT = 25, 4.5
SUN = unit((.62, .68, .4))
TEXTURE_SIZE = 128
STAR_RADIUS = 2.2
PEN_RADIUS, SHORTEST_CREASE, CREASE_COSINE = .26, 7, .72
SMALLEST_PART = 2.6  # dozens of pieces are in view at once, and finer detail would not show
UNDERSIDE = -.6  # the camera never sees a face that points further down than this


def _fitted(model, size, lift=0, **turns):
    """Centred on the base and scaled so that its longest side is `size`."""
    parts = [part for part in model if isinstance(part, Part)]
    xs, ys, zs = zip(*(point for part in parts for face in part.faces for point in face))
    centred = move(parts, -(min(xs) + max(xs)) / 2, -min(ys), -(min(zs) + max(zs)) / 2)
    longest = max(max(axis) - min(axis) for axis in (xs, ys, zs))
    return move(centred, y=BASE_HEIGHT + lift, scale=size / longest, **turns)


def _base(colour):
    return (upright([(0, BASE_RADIUS), (2.5, BASE_RADIUS), (4, BASE_RADIUS - 1.5)], BRASS, 28)
            + upright([(4, BASE_RADIUS - 4), (BASE_HEIGHT, BASE_RADIUS - 4.5)], colour, 28))


def _tank():
    return _fitted(repaint(tanks.sherman(), "#93a04c"), 50, yaw=32)


def _flag():
    """The game gives this one a quarter turn."""
    bags = move(works.sandbag_wall(2, 2), z=.7)
    redoubt = join(move(bags, yaw=yaw) for yaw in range(0, 360, 72))
    colours = banner((0, 0, 0), (0, 1.5, 0), RED, GOLD) + ball((0, 1.53, 0), .06, GOLD)
    return _fitted(redoubt, 32) + move(colours, y=BASE_HEIGHT, scale=29, yaw=90)


def _charge():
    return _fitted(stores.dynamite_and_plunger(), 40, yaw=15)


def _bunker():
    return _fitted(works.pillbox(), 42, yaw=75)


def _fighter():
    stand = rod((0, BASE_HEIGHT, 0), (0, 22, 0), 1.3, BRASS)
    return stand + _fitted(repaint(aircraft.mustang(), "#d4dce0"), 56, 13, yaw=35, tilt=10, roll=12)


PIECES = {"destroy": (RED, _tank), "capture": (BLUE, _flag), "sabotage": (AMBER, _charge),
          "survive": (OLIVE, _bunker), "supremacy": ("#2f8a86", _fighter)}


def _colour(part):
    paint = part.paint.base if isinstance(part.paint, Camouflage) else part.paint
    return getattr(USA, paint, paint)


def _extent(part):
    return max(max(axis) - min(axis) for axis in zip(*(point for face in part.faces for point in face)))


def _creases(part):
    """The long, sharp edges, which are inked as they are on the cards."""
    normals = {side: unit(area_vector(face)) for face in part.faces for side in sides(face)}
    return [(a, b) for (a, b), normal in normals.items()
            if a < b and math.dist(a, b) > SHORTEST_CREASE and dot(normal, normals.get((b, a), normal)) < CREASE_COSINE]


@cache
def _piece(mode):
    """Its parts and its colours, in the order of the texture's rows."""
    colour, build = PIECES[mode]
    model = [part for part in build() if _extent(part) > SMALLEST_PART]
    ink = join(rod(a, b, PEN_RADIUS, INK, 3) for part in model if part.inked for a, b in _creases(part))
    parts = _base(colour) + model + ink
    return parts, sorted(set(map(_colour, parts)))


def _obj(name, faces):
    """Wavefront text for convex faces, each given as (corners, texture point)."""
    points, texels, lines = {}, {}, []
    for corners, texel in faces:
        texel_index = texels.setdefault("vt {:.3f} {:.3f}".format(*texel), len(texels) + 1)
        indices = [points.setdefault("v {:.2f} {:.2f} {:.2f}".format(*corner), len(points) + 1) for corner in corners]
        lines += [f"f {indices[0]}/{texel_index} {a}/{texel_index} {b}/{texel_index}"
                  for a, b in zip(indices[1:], indices[2:])]
    return "\n".join([f"o {name}", *points, *texels, *lines, ""])


def piece_model(mode):
    parts, colours = _piece(mode)

    def texel(part, face):
        light = .45 if part.lit else dot(unit(area_vector(face)), SUN)
        return .5 + light * .48, 1 - (colours.index(_colour(part)) + .5) / len(colours)
    return _obj("level", [(face, texel(part, face)) for part in parts for face in part.faces
                          if unit(area_vector(face))[1] > UNDERSIDE])


def piece_texture(mode, w, h):
    _, colours = _piece(mode)

    def ramp(colour):
        deep, shadow, body, light = USA.tones(colour)
        return fade(INK, deep, deep, shadow, body, body, light, along=(0, 0, 1, 0))
    return "".join(rect(0, h * row / len(colours), w, h, ramp(colour)) for row, colour in enumerate(colours))


def star_model():
    rim = [(x, 0, y) for x, y in star(STAR_RADIUS, .47)]
    return _obj("star", [([(0, 0, 0), b, a], (.5, .5)) for a, b in sides(rim)])


MODELS = [Model("star", star_model), *(Model(mode, partial(piece_model, mode)) for mode in PIECES)]
PICTURES = [Picture(f"{mode}_Diff", "3Dtextures", (TEXTURE_SIZE, TEXTURE_SIZE), PNG, partial(piece_texture, mode))
            for mode in PIECES]
