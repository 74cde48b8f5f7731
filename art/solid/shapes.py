"""The solids that models are made of.

A model is a list of parts, so models are joined with `+`. Units are metres: x forward, y up,
z to the model's right. Paint is a hex colour, the name of a palette field or a `Camouflage`.
"""
from typing import NamedTuple

from kit.draw import emblem_layers, polar
from solid.vectors import (ORIGIN, add, area_vector, between, centre, cross, dot, rotation, sides,
                           unit)


class Camouflage(NamedTuple):
    base: str
    patches: tuple  # their colours
    grain: float = .1  # a patch's radius, as a share of the model's length


class Part(NamedTuple):
    faces: list
    paint: str | Camouflage
    inked: bool = True  # outlined and creased
    lit: bool = False  # kept out of shadow


class Marker(NamedTuple):
    """Points that travel with a model but are not drawn: a muzzle, a propeller."""
    faces: list
    name: str


def marker(name, *points):
    return [Marker([list(points)], name)]


def join(models):
    return [part for model in models for part in model]


def loft(rings, paint, inked=True):
    """Skins a series of rings that have equal point counts, and caps both ends."""
    faces = [rings[0][::-1], rings[-1]]
    for near, far in zip(rings, rings[1:]):
        faces += [[a, b, d, c] for (a, b), (c, d) in zip(sides(near), sides(far))]
    inside_out = sum(dot(area_vector(face), centre(face)) for face in faces) < 0
    return [Part([face[::-1] for face in faces] if inside_out else faces, paint, inked)]


def slab(profile, z0, z1, paint="paint", inked=True):
    """A convex side view of (x, y) points, extruded across the model."""
    return loft([[(x, y, z) for x, y in profile] for z in (z0, z1)], paint, inked)


def box(x0, x1, y0, y1, z0, z1, paint="paint", inked=True):
    return slab([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], z0, z1, paint, inked)


def block(*levels, paint="paint"):
    """A box with sloping walls; each level is (y, back x, front x, half width)."""
    return loft([[(front, y, z), (back, y, z), (back, y, -z), (front, y, -z)]
                 for y, back, front, z in levels], paint)


def lathe(a, b, profile, paint="paint", count=14, wide=1, inked=True):
    """Spins (share of the way from a to b, radius) pairs; `wide` stretches them sideways."""
    axis = unit(add(b, a, -1))
    u = unit(cross(axis, (0, 0, 1) if abs(axis[2]) < .9 else (0, 1, 0)))
    v = cross(axis, u)
    circle = [polar(1, 360 * i / count) for i in range(count)]
    rings = [[add(add(between(a, b, t), u, c * radius), v, s * radius * wide) for c, s in circle]
             for t, radius in profile]
    return loft(rings, paint, inked)


def upright(profile, paint="paint", count=18, wide=1):
    """Spins (height, radius) pairs round the vertical axis."""
    return lathe(ORIGIN, (0, 1, 0), profile, paint, count, wide)


def lengthwise(profile, paint="paint", count=14, wide=1):
    """Spins (x, radius) pairs round the forward axis."""
    return lathe(ORIGIN, (1, 0, 0), profile, paint, count, wide)


def rod(a, b, radius, paint="paint", count=10, inked=True):
    return lathe(a, b, [(0, radius), (1, radius)], paint, count, inked=inked)


def pipe(points, radius, paint="paint", count=6):
    """Rods from point to point: a rail, a hose, a handle."""
    return join(rod(a, b, radius, paint, count) for a, b in zip(points, points[1:]))


def egg(a, b, radius, paint="paint", wide=1, count=12):
    arc = [polar(1, degrees) for degrees in range(6, 180, 24)]
    return lathe(a, b, [(.5 - c / 2, s * radius) for c, s in arc], paint, count, wide)


def ball(middle, radius, paint="paint"):
    return egg(add(middle, (0, -radius, 0)), add(middle, (0, radius, 0)), radius, paint)


def patch(points, paint):
    """A flat convex colour patch, seen from both sides: a window, a slit, a painted sign."""
    return [Part([list(points), list(points)[::-1]], paint, inked=False, lit=True)]


def decal(mark, origin, right, up):
    """A faction emblem on the plane through `origin`, facing along right x up."""
    lift, parts = unit(cross(right, up)), []
    for layer, (colour, shape) in enumerate(emblem_layers(mark), 1):
        middle = add(origin, lift, .012 * layer)
        rim = [add(add(middle, right, x), up, -y) for x, y in shape]
        parts.append(Part([[middle, b, a] for a, b in sides(rim)], colour, False, True))
    return parts


def warp(model, function):
    return [part._replace(faces=[[function(point) for point in face] for face in part.faces])
            for part in model]


def move(model, x=0, y=0, z=0, yaw=0, tilt=0, roll=0, scale=1):
    """Rolls, then raises the nose by `tilt`, then turns it right by `yaw`, then places it."""
    turn = rotation(("x", roll), ("z", tilt), ("y", yaw))
    return warp(model, lambda point: add((x, y, z), turn(point), scale))


def mirror(model):
    flipped = warp(model, lambda point: (point[0], point[1], -point[2]))
    return [part._replace(faces=[face[::-1] for face in part.faces]) if isinstance(part, Part)
            else part for part in flipped]


def both_sides(model):
    """A model of the right half, with its mirror image."""
    return model + mirror(model)


def repaint(model, paint, old="paint"):
    return [part._replace(paint=paint) if isinstance(part, Part) and part.paint == old else part
            for part in model]
