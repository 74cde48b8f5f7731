"""Plane geometry. A line or a polygon is a list of (x, y) points."""
import math

from kit.draw import polar


def wander(rng, points, roughness=.2, rounds=3):
    """Roughens a few hand-placed points into a coast or a river."""
    for _ in range(rounds):
        finer = points[:1]
        for (x, y), (u, v) in zip(points, points[1:]):
            bend = rng.uniform(-roughness, roughness)
            finer += [((x + u) / 2 + (v - y) * bend, (y + v) / 2 - (u - x) * bend), (u, v)]
        points = finer
    return points


def spline(points, steps=12):
    """A smooth line through every point (Catmull-Rom)."""
    def blend(a, b, c, d, t):
        return b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2

    padded = points[:1] + points + points[-1:]
    return [tuple(blend(*axis, step / steps) for axis in zip(*padded[i:i + 4]))
            for i in range(len(points) - 1) for step in range(steps)] + points[-1:]


def oval(x, y, rx, ry, corners=8):
    return [(x + u * rx, y + v * ry) for u, v in (polar(1, 360 * i / corners) for i in range(corners))]


def blob(rng, x, y, rx, ry):
    """A smooth, irregular patch."""
    ring = [(u + rng.uniform(-.25, .25) * rx, v + rng.uniform(-.25, .25) * ry) for u, v in oval(x, y, rx, ry)]
    return spline(ring + ring[:3], 4)[4:-5]


def cluster(rng, x, y, radius, count):
    """Points strewn over a flattened disc."""
    offsets = (polar(radius * rng.random() ** .55, rng.uniform(0, 360)) for _ in range(count))
    return [(x + u * 1.2, y + v * .75) for u, v in offsets]


def strew(rng, width, height, count):
    return [(rng.uniform(0, width), rng.uniform(0, height)) for _ in range(count)]


def inside(point, polygon):
    x, y = point
    crossings = sum((v > y) != (q > y) and x < u + (p - u) * (y - v) / (q - v)
                    for (u, v), (p, q) in zip(polygon, polygon[1:] + polygon[:1]))
    return crossings % 2 == 1


def near(point, others, reach):
    return any(math.dist(point, other) < reach for other in others)
