"""How a theatre becomes a map. The route and the level pads come from data/layouts, so they follow its points."""
import math
import random
from dataclasses import dataclass
from typing import Callable
from xml.etree import ElementTree

from campaign.overcast import cloud_bank
from catalogue import data_path
from kit.draw import BRASS, INK, PAPER, RED, USA, at, clip, disc, grain, line, mix, outline, path, rect, star
from kit.ui import chamfer, enamel, metal
from solid.shot import Shot
from terrain import ground
from terrain.plan import cluster, inside, near, oval, spline, strew, wander

SIZE = 1024
MAINLAND = [(-200, -200), (1224, -200), (1224, 1224), (-200, 1224)]
NUMBER_DROP = 55  # the middle of the number that the game writes below a level's point
PAD_RADIUS = 43
LEVELS_LEFT, LEVELS_RIGHT = 230, 790
STRETCH = 1.25  # what stands is drawn too tall, because the camera sees the map at a slant


@dataclass(frozen=True)
class Theatre:
    cover: Callable  # see terrain.ground
    details: list  # made by the functions below, in any order
    lands: tuple = (MAINLAND,)  # rough polygons
    rivers: tuple = ()  # (breadth, points)
    water: str = "#2d6f80"
    beach: str = "#ead9a2"


class Chart:
    """A map in the making. Details lie on the ground or stand on it; what stands is drawn from the back forwards."""

    def __init__(self, number, theatre, is_last):
        self.rng = random.Random(number)
        self.lying, self.standing, self.overhead = [], [], []
        self._number, self._theatre = number, theatre
        self._levels, self._title = _read_layout(number)
        way_in = [(SIZE / 2, SIZE + y) for y in (30, 0, -30)] if number > 1 else []
        way_out = [] if is_last else [(SIZE / 2, y) for y in (30, 0, -30)]
        self._route = spline(way_in + self._levels + way_out)
        self._lands = [wander(self.rng, land + land[:1], .17) for land in theatre.lands]
        self._rivers = [(breadth, spline(wander(self.rng, points, .2, 1), 8)) for breadth, points in theatre.rivers]
        self._check_levels()

    def _check_levels(self):
        """A level's pad lies whole on dry land, where the camera, which never moves sideways, can see it."""
        for x, y in self._levels:
            rim = [(x + PAD_RADIUS * math.cos(a * math.pi / 8), y + PAD_RADIUS * math.sin(a * math.pi / 8))
                   for a in range(16)]
            if not all(any(inside(spot, land) for land in self._lands) for spot in rim):
                raise ValueError(f"map_{self._number:02}: the level at ({x:g}, {y:g}) is not on dry land")
            if not LEVELS_LEFT <= x <= LEVELS_RIGHT:
                raise ValueError(f"map_{self._number:02}: the level at ({x:g}, {y:g}) is outside x {LEVELS_LEFT} to "
                                 f"{LEVELS_RIGHT}")

    def is_free(self, spot):
        """On dry land, and clear of the route, the levels and the title."""
        x, y = spot
        title_x, title_y = self._title
        return (any(inside(spot, land) for land in self._lands) and not near((x, y - 8), self._route, 19)
                and not near((x, y - 32), self._levels, 66)
                and not (abs(x - title_x) < 130 and -150 < y - title_y < -30)
                and not any(near(spot, course, breadth / 2 + 10) for breadth, course in self._rivers))

    def stand(self, feature, spots):
        self.standing += [(y, at(x, y, f'<g transform="scale(1 {STRETCH})">{feature(self.rng)}</g>')) for x, y in spots]

    def draw(self):
        for detail in self._theatre.details:
            detail(self)
        seams = (cloud_bank(random.Random(seam), (-60, y), (SIZE + 60, y), 26)
                 for seam, y in ((self._number, 0), (self._number - 1, SIZE)))
        return "".join([self._terrain(), _graticule(), *(svg for _, svg in sorted(self.standing)), *self.overhead,
                        *seams, self._itinerary(), rect(0, 0, SIZE, SIZE, grain(), opacity=.6)])

    def _terrain(self):
        theatre, shores = self._theatre, "".join(map(outline, self._lands))
        rivers = [ground.river(course, breadth, mix(theatre.water, "#7cc4cc", .3), theatre.beach)
                  for breadth, course in self._rivers]
        return (ground.sea(self.rng, SIZE, SIZE, theatre.water, shores) + at(-1, 6, path(shores, "#4a4432"))
                + clip(path(shores, "#000"), theatre.cover(self.rng, SIZE, SIZE), line(shores, theatre.beach, 18),
                       *rivers, *self.lying) + line(shores, "#3d3a2b", 1.5))

    def _itinerary(self):
        route = outline(self._route, False)
        return (at(0, 2, line(route, INK, 12, opacity=.35)) + line(route, PAPER, 9) + line(route, RED, 5, dash="12 7")
                + "".join(at(x, y, _pad()) for x, y in self._levels))


def _read_layout(number):
    layout = ElementTree.parse(data_path("data/layouts") / f"map_{number:02}.xml").getroot()
    points = {point.get("name"): (float(point.get("x")), float(point.get("y"))) for point in layout}
    return [points[name] for name in sorted(points) if name.startswith("level_")], points["title_01"]


def _graticule():
    return line("".join(f"M{i},0V{SIZE}M0,{i}H{SIZE}" for i in range(128, SIZE, 256)), INK, 1, opacity=.14)


def _pad():
    """The empty socket of a level's piece, and the tag that its number is written on."""
    tag = chamfer(-35, NUMBER_DROP - 30, 70, 52, 9)
    return (at(-2, 4, path(tag, INK, opacity=.4)) + path(tag, enamel("#2b322f"), INK, 4) + line(tag, BRASS, 1.6)
            + disc(-2, 7, PAD_RADIUS, INK, squash=.9, opacity=.4) + disc(0, 3, PAD_RADIUS - 3, "#6d4f22", INK, 1.5)
            + disc(0, -1, PAD_RADIUS - 3, metal(BRASS), INK, 1.5) + disc(0, -1, PAD_RADIUS - 10, enamel("#4d5552"), INK)
            + path(outline(star(21)), INK, opacity=.35))


# Details. Each answers a function that adds itself to a chart.

def woods(colour, radius, *centres):
    def add(chart):
        spots = [spot for x, y in centres for spot in cluster(chart.rng, x, y, radius, radius * radius // 45)]
        chart.lying.append(ground.canopy(chart.rng, list(filter(chart.is_free, spots)), 8, colour))
    return add


def groups(feature, count, radius, *centres):
    """Towns, ranges and groves."""
    def add(chart):
        for x, y in centres:
            chart.stand(feature, list(filter(chart.is_free, cluster(chart.rng, x, y, radius, count))))
    return add


def scattered(feature, count):
    return lambda chart: chart.stand(feature, list(filter(chart.is_free, strew(chart.rng, SIZE, SIZE, count))))


def landmarks(feature, *spots, scale=1.25):
    return lambda chart: chart.stand(lambda rng: at(0, 0, feature(rng), scale=scale), spots)


def patches(paint, radius, *centres):
    """Marshes, dunes and shell holes."""
    return lambda chart: chart.lying.extend(paint(chart.rng, x, y, radius) for x, y in centres)


def railway(*points):
    return lambda chart: chart.lying.insert(0, ground.railway(spline(list(points))))


def forces(build, width, yaw, *spots):
    """Vehicles or ships, all heading the same way."""
    def add(chart):
        shot = Shot(build(), 0, 0, width, yaw, 28, lens=4)
        drawing = at(0, 0, shot.shadow(INK), opacity=.4) + shot.draw(USA)
        chart.stand(lambda _rng: drawing, spots)
    return add


def flight(build, width, yaw, *spots):
    def add(chart):
        shot = Shot(build(), 0, 0, width, yaw, 50, lens=4)
        drawing = at(-14, 34, shot.silhouette(INK), opacity=.22) + shot.draw(USA)
        chart.overhead += [at(x, y, drawing) for x, y in spots]
    return add


def thrust(colour, start, end, bow=.15):
    """The bold, tapering arrow of a staff map."""
    length, angle = math.dist(start, end), math.degrees(math.atan2(end[1] - start[1], end[0] - start[0]))
    neck, lift = length - 36, -length * bow
    d = (f"M0,-4Q{neck / 2},{lift - 8} {neck},-16L{neck + 4},-30L{length},2L{neck - 8},22L{neck - 5},8"
         f"Q{neck / 2},{lift + 10} 0,4Z")
    arrow = at(*start, at(0, 5, path(d, INK, opacity=.3)), path(d, colour, PAPER, 2), turn=angle)
    return lambda chart: chart.overhead.append(arrow)


def island(x, y, rx, ry):
    return oval(x, y, rx, ry, 7)
