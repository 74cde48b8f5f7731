"""Arithmetic on points, which are plain (x, y, z) tuples."""
import math

ORIGIN = (0, 0, 0)


def add(a, b, k=1):
    """a + k * b"""
    return a[0] + b[0] * k, a[1] + b[1] * k, a[2] + b[2] * k


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1],
            a[2] * b[0] - a[0] * b[2],
            a[0] * b[1] - a[1] * b[0])


def unit(a):
    return add(ORIGIN, a, 1 / (math.hypot(*a) or 1))


def total(points):
    return tuple(map(sum, zip(*points)))


def centre(points):
    return tuple(v / len(points) for v in total(points))


def between(a, b, t):
    return add(a, add(b, a, -1), t)


def sides(loop):
    """The (from, to) pairs round a closed list."""
    return zip(loop, loop[1:] + loop[:1])


def area_vector(face):
    """The face's normal, as long as twice its area."""
    return total([cross(a, b) for a, b in sides(face)])


def rotation(*turns):
    """A function that turns a point by each (axis, degrees) in order."""
    planes = {"x": (1, 2), "y": (0, 2), "z": (0, 1)}
    rows = [(1, 0, 0), (0, 1, 0), (0, 0, 1)]
    for axis, degrees in turns:
        i, j = planes[axis]
        cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        rows[i], rows[j] = (add(add(ORIGIN, rows[i], cos), rows[j], -sin),
                            add(add(ORIGIN, rows[i], sin), rows[j], cos))
    first, second, third = rows
    return lambda point: (dot(first, point), dot(second, point), dot(third, point))
