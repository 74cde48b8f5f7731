"""Cutting and ordering the polygons of a model that has been turned towards the eye."""
from typing import NamedTuple

from solid.vectors import dot, sides

SMOOTH, CREASE, CONTOUR = range(3)


class Corner(NamedTuple):
    x: float
    y: float
    z: float
    light: float  # from -1, facing away from the sun, to 1
    edge: int  # how the side leaving this corner is inked


class Facet(NamedTuple):
    corners: list
    normal: tuple
    offset: float
    paint: object
    area: float


def split(corners, distances):
    """The pieces of a polygon on the positive and on the negative side of a cut."""
    if min(distances, default=0) >= 0:
        return corners, []
    if max(distances) < 0:
        return [], corners
    front, back = [], []
    for (a, b), (to_a, to_b) in zip(sides(corners), sides(distances)):
        here, there = (front, back) if to_a >= 0 else (back, front)
        here.append(a)
        if (to_a >= 0) != (to_b >= 0):
            t = to_a / (to_a - to_b)
            cut = [p + (q - p) * t for p, q in zip(a[:4], b[:4])]
            here.append(Corner(*cut, SMOOTH))
            there.append(Corner(*cut, a.edge))
    return front, back


def heights(corners, normal, offset):
    """How far each corner lies above a plane."""
    x, y, z = normal
    return [c[0] * x + c[1] * y + c[2] * z - offset for c in corners]


def within(corners, middle, directions, distance):
    """What is left of a polygon inside planes that stand at a distance round a point."""
    for direction in directions:
        corners = split(corners, heights(corners, direction, dot(middle, direction) + distance))[1]
        if not corners:
            break
    return corners


def back_to_front(facets, slack):
    """Painter's order by binary space partition; every facet faces the eye."""
    pending = [sorted(facets, key=lambda facet: -facet.area)]
    while pending:
        group = pending.pop()
        if len(group) < 2:
            yield from group
            continue
        divider = group[0]
        front, level, back = [], [divider], []
        for facet in group[1:]:
            distances = heights(facet.corners, divider.normal, divider.offset)
            ahead, behind = max(distances) > slack, min(distances) < -slack
            if ahead and behind:
                for side, piece in zip((front, back), split(facet.corners, distances)):
                    side.append(facet._replace(corners=piece))
            else:
                (front if ahead else back if behind else level).append(facet)
        pending += [front, *([facet] for facet in level), back]


def convex_hull(points):
    def turns_right(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) <= (b[1] - a[1]) * (c[0] - a[0])

    def half(run):
        chain = []
        for point in run:
            while len(chain) > 1 and turns_right(chain[-2], chain[-1], point):
                chain.pop()
            chain.append(point)
        return chain
    return half(sorted(points)) + half(sorted(points, reverse=True))
