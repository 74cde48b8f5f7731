"""Colours, palettes and SVG primitives. Every drawing function returns SVG text."""
import base64
import hashlib
import math
import random
import re
import struct
import zlib
from dataclasses import dataclass, replace
from functools import cache
from html import escape

INK, PAPER, BRASS, STEEL = "#15161a", "#f3e6c4", "#d2a24c", "#39443f"
CANVAS, WOOD, RED, GREEN, GOLD = "#7d7550", "#8a5c33", "#c2372a", "#9be05c", "#ffd36b"

DISPLAY = 'font-family="Bebas Neue" font-weight="bold"'
NUMERAL = 'font-family="Roboto Slab" font-weight="bold"'
BODY = 'font-family="Roboto Condensed"'
TYPED = 'font-family="PT Mono" font-weight="bold"'


def mix(a, b, t):
    """The colour a share `t` of the way from `a` to `b`; colours are "#rrggbb"."""
    pairs = zip(bytes.fromhex(a[1:]), bytes.fromhex(b[1:]))
    return "#" + bytes(round(p + (q - p) * t) for p, q in pairs).hex()


@dataclass(frozen=True)
class Palette:
    """The light and the paint of one faction's pictures."""
    ink: str    # darkest shadow; never pure black
    high: str   # sky at the zenith
    mid: str
    low: str    # sky at the horizon
    sun: str    # every highlight
    earth: str
    paint: str  # vehicles and helmets
    cloth: str  # uniforms
    frame: str
    mark: str   # name of the faction's emblem

    def tones(self, colour):
        """Deep, shadow, body and light tones of a colour under this sky."""
        shadow = mix(self.ink, self.high, .22)
        return mix(colour, shadow, .8), mix(colour, shadow, .48), colour, mix(colour, self.sun, .46)

    def distant(self, depth):
        """Silhouette colour, from the foreground (0) to the horizon (1)."""
        haze = mix(self.high, self.mid, .5)
        return mix(self.ink, haze, depth * 2) if depth < .5 else mix(haze, self.low, (depth - .5) * 1.6)

    def night(self):
        return replace(self, high=mix(self.high, self.ink, .8), mid=mix(self.high, self.ink, .25), low=self.mid)

    def ablaze(self):
        return replace(self, mid=mix(self.mid, "#d9622b", .75), low="#f9b64e")

    def winter(self):
        return replace(self, earth="#e6e2d8", low=mix(self.low, self.sun, .45))


USA = Palette(ink="#111d28", high="#17486b", mid="#3a8fa6", low="#bfdcc0", sun="#fff0c2",
              earth="#c59a52", paint="#74803c", cloth="#94854e", frame="#2c6396", mark="star")
GERMANY = Palette(ink="#14161c", high="#2a3442", mid="#77807f", low="#e6bd68", sun="#fdedbb",
                  earth="#8a7642", paint="#6f7f8a", cloth="#6d7a68", frame="#5c6670", mark="cross")
RUSSIA = Palette(ink="#221013", high="#701519", mid="#c93620", low="#f59a44", sun="#ffe6ae",
                 earth="#9a5a30", paint="#62793f", cloth="#9a8450", frame="#ad2620", mark="red star")
JAPAN = Palette(ink="#191729", high="#35295a", mid="#a9557c", low="#f7ae8c", sun="#fff0d4",
                earth="#55765e", paint="#9a8f52", cloth="#a48c4c", frame="#e0cfa2", mark="roundel")


# Paints and the document

_definitions = {}
_REFERENCE = re.compile(r"url\(#(\w+)\)")


def define(tag, attributes, content):
    """Registers a gradient, pattern, clip, mask or filter under a name made from its text; answers its url()."""
    name = "d" + hashlib.blake2b((tag + attributes + content).encode(), digest_size=6).hexdigest()
    _definitions[name] = f'<{tag} id="{name}" {attributes}>{content}</{tag}>'
    return f"url(#{name})"


def _referenced(svg):
    names = set(_REFERENCE.findall(svg))
    return names.union(*(_referenced(_definitions[name]) for name in names))


def document(width, height, body):
    """A whole SVG file, with just the definitions that the body uses."""
    used = "".join(_definitions[name] for name in sorted(_referenced(body)))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" preserveAspectRatio="none" '
            f'stroke-linejoin="round" stroke-linecap="round"><defs>{used}</defs>{body}</svg>')


def _stops(colours):
    pairs = [(colour, 1) if isinstance(colour, str) else colour for colour in colours]
    return "".join(f'<stop offset="{i / (len(pairs) - 1):.3f}" stop-color="{colour}" stop-opacity="{opacity}"/>'
                   for i, (colour, opacity) in enumerate(pairs))


def fade(*colours, along=(0, 0, 0, 1), absolute=False):
    """A linear gradient through evenly spaced stops; each is a colour or a (colour, opacity) pair."""
    units = "userSpaceOnUse" if absolute else "objectBoundingBox"
    ends = 'x1="{:.2f}" y1="{:.2f}" x2="{:.2f}" y2="{:.2f}"'.format(*along)
    return define("linearGradient", f'{ends} gradientUnits="{units}"', _stops(colours))


def glow(*colours, radius=.5):
    """A radial gradient, from the centre outwards; stops as for `fade`."""
    return define("radialGradient", f'r="{radius}"', _stops(colours))


def tile(width, height, content, angle=0):
    """A fill that repeats the content."""
    return define("pattern", f'width="{width}" height="{height}" patternUnits="userSpaceOnUse" '
                             f'patternTransform="rotate({angle})"', content)


def _png_chunk(chunk):
    return struct.pack(">I", len(chunk) - 4) + chunk + struct.pack(">I", zlib.crc32(chunk))


@cache
def _noise(size):
    rng = random.Random(1)

    def speck():
        value = rng.gauss(0, 1)
        return bytes((235, int(value * 8)) if value > 0 else (10, int(-value * 11)))

    rows = b"".join(b"\0" + b"".join(speck() for _ in range(size)) for _ in range(size))
    grey_with_alpha = struct.pack(">IIBBBBB", size, size, 8, 4, 0, 0, 0)
    chunks = b"IHDR" + grey_with_alpha, b"IDAT" + zlib.compress(rows), b"IEND"
    png = b"\x89PNG\r\n\x1a\n" + b"".join(map(_png_chunk, chunks))
    return f'<image width="{size}" height="{size}" href="data:image/png;base64,{base64.b64encode(png).decode()}"/>'


@cache
def grain():
    """A fill of paper grain, to lay over finished work."""
    return tile(128, 128, _noise(128))


# Shapes. Besides fill, stroke and width, each takes `opacity` and `dash`.

def _style(fill, stroke=None, width=1, opacity=1, dash=None):
    return (f'fill="{fill or "none"}"'
            + (f' stroke="{stroke}" stroke-width="{width:.2f}"' if stroke else "")
            + (f' opacity="{opacity:.2f}"' if opacity < 1 else "")
            + (f' stroke-dasharray="{dash}" stroke-linecap="butt"' if dash else ""))


def path(d, fill, stroke=None, width=1, **style):
    return f'<path d="{d}" {_style(fill, stroke, width, **style)}/>'


def line(d, colour, width, **style):
    return path(d, None, colour, width, **style)


def rect(x, y, w, h, fill, stroke=None, width=1, r=0, **style):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r}" '
            f'{_style(fill, stroke, width, **style)}/>')


def disc(x, y, r, fill, stroke=None, width=1, squash=1, **style):
    return (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{r:.1f}" ry="{r * squash:.1f}" '
            f'{_style(fill, stroke, width, **style)}/>')


def text(x, y, words, size, fill=PAPER, font=DISPLAY, anchor="middle", edge=INK, spacing=0):
    """Text on a baseline; `edge` outlines it and drops a hard shadow."""
    def layer(dy, style):
        return (f'<text x="{x:.1f}" y="{y + dy:.1f}" font-size="{size}" {font} text-anchor="{anchor}" '
                f'letter-spacing="{spacing}" {style}>{escape(str(words))}</text>')
    return (layer(size * .035, _style(edge, edge, size * .15)) if edge else "") + layer(0, _style(fill))


# Path data

def outline(points, close=True):
    """Path data for a polygon, or for an open line."""
    return "M" + " ".join(f"{x:.1f},{y:.1f}" for x, y in points) + "Z" * close


def curve(points):
    """Path data for a smooth open curve steered by the points."""
    bends = "".join(f"Q{x:.1f},{y:.1f} {(x + u) / 2:.1f},{(y + v) / 2:.1f}"
                    for (x, y), (u, v) in zip(points[1:], points[2:] + points[-1:]))
    return outline(points[:1], False) + bends


def polar(radius, degrees, x=0, y=0):
    """The point at a distance from (x, y); 0 degrees is to the right, 90 down."""
    return x + radius * math.cos(math.radians(degrees)), y + radius * math.sin(math.radians(degrees))


def star(radius, inner=.4, points=5):
    """The corners of a star that points up."""
    return [polar(radius * (inner if i % 2 else 1), i * 180 / points - 90) for i in range(points * 2)]


# Groups

def at(x, y, *body, scale=1, turn=0, flip=False, opacity=1):
    """The body with its origin moved to (x, y), then turned, scaled or mirrored about it."""
    faded = f' opacity="{opacity}"' if opacity < 1 else ""
    return (f'<g transform="translate({x:.1f} {y:.1f}) rotate({turn:.1f}) '
            f'scale({-scale if flip else scale:.4f} {scale:.4f})"{faded}>{"".join(body)}</g>')


def cover(w, h, body_w, body_h, *body):
    """A body drawn on body_w x body_h, scaled to cover w x h and centred on it."""
    scale = max(w / body_w, h / body_h)
    return at((w - body_w * scale) / 2, (h - body_h * scale) / 2, *body, scale=scale)


def clip(shape, *body):
    """The part of the body that lies inside the shape."""
    return f'<g clip-path="{define("clipPath", "", shape)}">{"".join(body)}</g>'


def blur(radius, *body):
    """A soft copy of the body. Slow: use one for a whole layer, never one for each shape."""
    area = 'x="-50%" y="-50%" width="200%" height="200%" color-interpolation-filters="sRGB"'
    softened = define("filter", area, f'<feGaussianBlur stdDeviation="{radius}"/>')
    return f'<g filter="{softened}">{"".join(body)}</g>'


# Emblems

def _ring(radius):
    return [polar(radius, degrees) for degrees in range(0, 360, 12)]


def _cross(arm, half):
    quarter = (half, -arm), (half, -half), (arm, -half)
    return [(x * cos - y * sin, x * sin + y * cos)
            for cos, sin in ((1, 0), (0, 1), (-1, 0), (0, -1)) for x, y in quarter]


def emblem_layers(mark):
    """A faction emblem of radius 1, as (colour, polygon) layers from the bottom up."""
    return {"star": [("#1d3f6b", _ring(1)), (PAPER, star(.95))],
            "cross": [(PAPER, _cross(.92, .38)), (INK, _cross(.8, .2))],
            "red star": [(PAPER, star(1.15, .45)), (RED, star(.86, .42))],
            "roundel": [(PAPER, _ring(.95)), (RED, _ring(.76))]}[mark]


def emblem(mark, radius):
    return "".join(path(outline((x * radius, y * radius) for x, y in shape), colour)
                   for colour, shape in emblem_layers(mark))
