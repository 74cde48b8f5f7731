"""A model seen by a camera, and its inked, rim-lit drawing."""
import math
import random
from collections import defaultdict
from functools import cached_property

from kit.draw import at, fade, line, mix, outline, path, polar
from solid.polygons import (CONTOUR, CREASE, SMOOTH, Corner, Facet, back_to_front, convex_hull,
                            split, within)
from solid.shapes import Camouflage, Marker, Part, warp
from solid.vectors import add, area_vector, centre, dot, rotation, sides, total, unit

CREASE_COSINE = .78  # faces that meet at a sharper angle are not blended
TONE_STEPS = (-.12, .3, .74, 2)  # the light at which each of the four tones ends
PATCH_COUNT = 34


class Shot:
    """A model fitted into `width` x `height` pixels and centred on (x, y).

    yaw 0 shows its right side and 90 its nose; pitch looks down on it; roll turns the picture;
    bank dips the right wing; a smaller `lens` gives bolder perspective; `sun` is -1 (left) or 1.
    """

    def __init__(self, model, x, y, width, yaw=35, pitch=8, roll=0, bank=0, lens=1.5, sun=1,
                 height=math.inf):
        parts = [part for part in model if isinstance(part, Part)]
        self._markers = [part for part in model if isinstance(part, Marker)]
        self._points = {point for part in parts for face in part.faces for point in face}
        spans = [(min(values), max(values)) for values in zip(*self._points)]
        self._pivot = tuple(sum(span) / 2 for span in spans)
        self._size = max(high - low for low, high in spans)
        self._turn = rotation(("x", bank), ("y", yaw), ("x", pitch), ("z", roll))
        self._eye = (0, 0, self._size * lens)
        seen = {point: self._view(point) for point in self._points}
        self._parts = warp(parts, seen.get)
        self.x, self.y, self.sun = x, y, sun
        self._fit(seen.values(), width, height)

    def place(self, x, y):
        """Centres it elsewhere, now that its size is known; call it before drawing."""
        self._origin = self._origin[0] + x - self.x, self._origin[1] + y - self.y
        self.x, self.y = x, y

    def locate(self, point):
        """Where a model point lands in the picture."""
        return self._flat(self._view(point))

    def markers(self, name):
        """The model points of each marker of that name."""
        return [mark.faces[0] for mark in self._markers if mark.name == name]

    @cached_property
    def feet(self):
        """The picture points at which the model stands on the ground."""
        return [self.locate((x, 0, z)) for x, y, z in self._points if y < self._size * .045]

    def silhouette(self, colour, width=.6):
        return path(self._outline, colour, colour, width)

    def shadow(self, colour):
        """A pool of shade round whatever touches the ground, trailing away from the sun."""
        cast = [(x - self.sun * self.width * .2, y + self.width * .03) for x, y in self.feet]
        return (path(outline(convex_hull(self.feet + cast)), colour, opacity=.35)
                + path(outline(convex_hull(self.feet)), colour, colour, 6, opacity=.8))

    def propellers(self, palette):
        """The blur of each spinning propeller, to lay over the drawing."""
        svg = ""
        for hub, up, side in self.markers("propeller"):
            def arc(reach, start, end):
                return [self.locate(add(add(hub, add(up, hub, -1), u), add(side, hub, -1), v))
                        for u, v in (polar(reach, angle) for angle in range(start, end + 1, 6))]
            blades = "".join(outline(arc(1, angle, angle + 24) + arc(.12, angle, angle + 24)[::-1])
                             for angle in (20, 140, 260))
            rim = outline(arc(1, 0, 360))
            svg += (path(rim, palette.high, opacity=.17) + path(blades, palette.ink, opacity=.42)
                    + line(rim, palette.sun, 1.3, opacity=.6, dash="60 18"))
        return svg

    def draw(self, palette, haze=0):
        """The finished drawing; `haze` from 0 to 1 sinks it into the distance."""
        brush = _Brush(palette, haze, self.y - self.height / 2, self.y + self.height / 2)
        pen = min(1, .3 + max(self.width, self.height) / 450)
        edge = self.silhouette(brush.ink, 3 * pen)
        svg = [edge, at(self.sun * 1.7 * pen, -1.7 * pen, edge, self.silhouette(brush.rim))]
        for facet in back_to_front(self._facets, self._size * .0005):
            for corners, colour in self._coats(facet):
                svg += self._tone_bands(corners, brush.fills(colour))
            svg += self._edges(facet, brush, pen)
        return "".join(svg)

    def _view(self, point):
        return self._turn(add(point, self._pivot, -1))

    def _flat(self, point):
        scale = self._zoom / (self._eye[2] - point[2])
        return self._origin[0] + point[0] * scale, self._origin[1] - point[1] * scale

    def _fit(self, points, width, height):
        self._zoom, self._origin = 1, (0, 0)
        xs, ys = zip(*map(self._flat, points))
        across, down = max(xs) - min(xs), max(ys) - min(ys)
        self._zoom = min(width / across, height / down)
        self._origin = (self.x - self._zoom * (max(xs) + min(xs)) / 2,
                        self.y - self._zoom * (max(ys) + min(ys)) / 2)
        self.width, self.height = self._zoom * across, self._zoom * down

    def _shape(self, corners):
        return outline(map(self._flat, corners))

    @cached_property
    def _outline(self):
        return "".join(self._shape(facet.corners) for facet in self._facets)

    @cached_property
    def _facets(self):
        light = unit((self.sun * .58, .68, .45))
        return [facet for part in self._parts for facet in _visible(part, self._eye, light)]

    @cached_property
    def _patches(self):
        """Camouflage patches as (middle, directions of the planes that bound it)."""
        rng = random.Random(len(self._points))
        painted = [facet for facet in self._facets if isinstance(facet.paint, Camouflage)]
        chosen = rng.choices(painted, [facet.area for facet in painted], k=PATCH_COUNT)
        return [(centre([corner[:3] for corner in rng.choices(facet.corners, k=3)]),
                 [unit([rng.gauss(0, 1) for _ in "xyz"]) for _ in range(14)]) for facet in chosen]

    def _coats(self, facet):
        """A facet's (corners, colour) layers of paint, from the bottom up."""
        yield facet.corners, _base(facet.paint)
        if not isinstance(facet.paint, Camouflage):
            return
        radius = self._size * facet.paint.grain
        anchor = facet.corners[0][:3]
        reach = radius * 1.2 + max(math.dist(anchor, corner[:3]) for corner in facet.corners)
        for i, (middle, directions) in enumerate(self._patches):
            if math.dist(middle, anchor) < reach:
                inside = within(facet.corners, middle, directions, radius * .42)
                if inside:
                    yield inside, facet.paint.patches[i % len(facet.paint.patches)]

    def _tone_bands(self, corners, fills):
        for step, fill in zip(TONE_STEPS, fills):
            corners, band = split(corners, [corner.light - step for corner in corners])
            if band:
                yield path(self._shape(band), fill, fill, .6)
            if not corners:
                return

    def _edges(self, facet, brush, pen):
        tone = 3 if facet.corners[0].light > TONE_STEPS[0] else 1
        glint = brush.tones(_base(facet.paint))[tone]
        for kind, colour, width in ((CREASE, glint, .8), (CONTOUR, brush.ink, 1.1)):
            strokes = "".join(outline((self._flat(a), self._flat(b)), False)
                              for a, b in sides(facet.corners) if a.edge == kind)
            if strokes:
                yield line(strokes, colour, width * pen)


class _Brush:
    """The colours of one drawing, darkening from its top to its bottom."""

    def __init__(self, palette, haze, top, bottom):
        self._palette, self._haze, self._span = palette, haze, (0, top, 0, bottom)
        self._tones, self._fills = {}, {}
        self.ink, self.rim = self._far(palette.ink), self._far(palette.sun)

    def tones(self, paint):
        if paint not in self._tones:
            colour = getattr(self._palette, paint, paint)
            self._tones[paint] = [self._far(tone) for tone in self._palette.tones(colour)]
        return self._tones[paint]

    def fills(self, paint):
        if paint not in self._fills:
            self._fills[paint] = [fade(mix(tone, self.rim, .09), tone, mix(tone, self.ink, .24),
                                       along=self._span, absolute=True)
                                  for tone in self.tones(paint)]
        return self._fills[paint]

    def _far(self, colour):
        return mix(colour, self._palette.distant(.7), self._haze)


def _base(paint):
    return paint.base if isinstance(paint, Camouflage) else paint


def _visible(part, eye, light):
    """The facets of a part that face the eye, lit and with their edges classed."""
    vectors = [area_vector(face) for face in part.faces]
    normals = [unit(vector) for vector in vectors]
    shown = [dot(normal, add(eye, face[0], -1)) > 0 for normal, face in zip(normals, part.faces)]
    touching, owners = defaultdict(list), {}
    for i, face in enumerate(part.faces):
        for a, b in sides(face):
            touching[a].append(normals[i])
            owners[a, b] = i

    def corner(a, b, normal):
        neighbour, edge = owners.get((b, a)), SMOOTH
        if part.inked and neighbour is not None:
            if not shown[neighbour]:
                edge = CONTOUR
            elif dot(normal, normals[neighbour]) < CREASE_COSINE:
                edge = CREASE
        blend = unit(total([n for n in touching[a] if dot(n, normal) > CREASE_COSINE] or [normal]))
        return Corner(*a, .5 if part.lit else dot(blend, light), edge)

    for face, vector, normal, visible in zip(part.faces, vectors, normals, shown):
        if visible:
            yield Facet([corner(a, b, normal) for a, b in sides(face)], normal,
                        dot(normal, centre(face)), part.paint, math.hypot(*vector))
