"""The strongbox in which a pack is opened: two taped shutters that part over a lit tray."""
from functools import partial

from catalogue import PNG, Picture
from kit.draw import (BRASS, GOLD, INK, PAPER, STEEL, at, clip, disc, fade, glow, grain, line, mix, outline, path, polar,
                      rect, tile)
from kit.ui import DARK_STEEL, SHINE, chamfer, drop, enamel, gold_star, metal, plate, rivet, round_button, well

BOX, SHUTTER, SOCKET = (940, 600), (880, 232), (160, 208)
SEAM = 197       # from the upper shutter's top; the lower one's picture starts 39 above it
ARMY = "#566238"


def tray(w, h):
    inside = rect(30, 60, w - 60, h - 130, INK)
    beams = "".join(outline([(w / 2, h / 2), polar(w, a, w / 2, h / 2), polar(w, a + 5, w / 2, h / 2)])
                    for a in range(0, 360, 10))
    lining = (rect(30, 60, w - 60, h - 130, glow("#b4482a", "#6d1f1a", "#2a1113", radius=.62))
              + path(beams, GOLD, opacity=.07) + disc(w / 2, h / 2, 440, glow((GOLD, .3), (GOLD, 0)), squash=.4)
              + rect(0, 0, w, h, grain())
              + rect(30, 104, w - 60, 60, fade((INK, .8), (INK, 0))) + rect(30, h - 160, w - 60, 50, fade((INK, 0), (INK, .7))))
    return (plate(7, 30, w - 14, h - 70, cut=22, rivets=False) + clip(inside, lining)
            + rect(29, 60, w - 58, h - 130, None, INK, 3)
            + "".join(rivet(x, y, 3.4) for x in (18, w - 18) for y in range(132, h - 120, 48)))


def _shutters(w):
    """Both shutters, with the seam along y = 0."""
    stripes = tile(44, 44, rect(0, 0, 44, 44, "#e3ae35") + rect(0, 0, 22, 44, "#23231f"), angle=40)
    panels = "".join(plate(x, y, 250, 128, mix(ARMY, INK, .08), 12, depth=3)
                     + "".join(well(x + 44, y + 30 + row * 26, 162, 12, 6) for row in range(3))
                     for x in (36, w - 286) for y in (-176, 48))
    wings = "".join(path(f"M{side * 70},{y}H{side * reach}l{-side * 16},17H{side * 70}Z", metal(BRASS), INK, 2)
                    for side in (-1, 1) for y, reach in ((-50, 150), (-29, 190), (-8, 172), (13, 146)))
    return (rect(0, -200, w, 400, glow(mix(ARMY, PAPER, .18), ARMY, mix(ARMY, INK, .5), radius=.7)) + panels
            + rect(0, -27, w, 54, stripes, INK, 2) + rect(0, -27, w, 54, fade((SHINE, .25), (INK, 0), (INK, .35)))
            + at(w / 2, 0, disc(0, 0, 128, None, PAPER, 5, dash="26 9", opacity=.3), wings,
                 round_button(0, 0, 92, "#8f261d", *(rivet(*polar(85, a), 2.6) for a in range(15, 360, 30)),
                              disc(0, 0, 68, None, BRASS, 2), gold_star(0, 4, 58)))
            + rect(0, -200, w, 400, grain()))


def shutter(side, seam, w, _):
    """`side` is -1 for the upper one. The seam steps round the seal's middle."""
    edge = f"M0,0H{w / 2 - 250}l14,-12H{w / 2 - 110}l14,12H{w / 2 + 96}l14,12H{w / 2 + 236}l14,-12H{w}"
    half = path(f"{edge}V{side * 200}H0Z", INK)
    return at(0, seam, clip(half, _shutters(w), line(edge, mix(BRASS, SHINE, .3), 8), line(edge, INK, 3.5)))


def _beam(w, y, h):
    return (plate(5, y, w - 10, h, cut=18, rivets=False) + line(chamfer(15, y + 10, w - 30, h - 20, 12), BRASS, 1.3)
            + "".join(rivet(x, y + h / 2, 4) for x in (42, 92, 142, w - 142, w - 92, w - 42)))


def lintel(w, h):
    name_plate = chamfer(w / 2 - 250, 10, 500, 84, 20)
    return (_beam(w, 22, h - 38) + drop(name_plate, 4) + path(name_plate, metal(BRASS), INK, 2)
            + path(chamfer(w / 2 - 244, 16, 488, 72, 17), enamel(DARK_STEEL), INK, 1.5)
            + "".join(gold_star(w / 2 + side * 284, 64, 16) for side in (-1, 1)))


def sill(w, h):
    bars = "".join(line(f"M{w / 2 + side * 90},{y}h{side * reach}", colour, width)
                   for side in (-1, 1) for y, reach in ((36, 190), (48, 160), (60, 130))
                   for colour, width in ((INK, 7), (BRASS, 4)))
    return _beam(w, 6, h - 32) + bars


def socket(colour, w, h):
    rim = chamfer(1.5, 1.5, w - 3, h - 3, 9)
    return path(rim, metal(colour), INK, 2) + well(7, 7, w - 14, h - 14, 6)


PICTURES = [
    Picture("bg_open_shop_pack", "popups", BOX, PNG, tray),
    Picture("tape", "popups", SHUTTER, PNG, partial(shutter, -1, SEAM)),
    Picture("tape_bottom", "popups", SHUTTER, PNG, partial(shutter, 1, SEAM - SHUTTER[1] * .68)),
    Picture("open_pack_top_title", "popups", (BOX[0], 122), PNG, lintel),
    Picture("open_pack_bottom_title", "popups", (BOX[0], 116), PNG, sill),
    *(Picture(f"open_shop_pack_socket_{number}", "popups", SOCKET, PNG, partial(socket, colour))
      for number, colour in enumerate((mix(STEEL, PAPER, .25), "#f5c445", "#58b4f0"), 1)),
]
