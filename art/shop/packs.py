"""The packs as foil sachets, and the shop's boosts as the cartons that they come in."""
from dataclasses import dataclass
from functools import partial
from typing import Callable

from catalogue import PNG, Picture
from icons import signs
from kit.draw import (BRASS, GERMANY, GOLD, INK, JAPAN, PAPER, RED, RUSSIA, USA, Palette, at, clip, disc, emblem, fade,
                      glow, grain, line, mix, outline, path, polar, rect, tile)
from kit.ui import AMBER, BLUE, OLIVE, SHINE, badge, drop, enamel, gold_star, metal, plate, round_button, well
from models import aircraft, artillery, gear, stores, tanks, vehicles
from solid.shot import Shot

LARGE, SMALL = (190, 250), (95, 125)
SILVER, BRONZE = "#b9c6cc", "#b9713c"


@dataclass(frozen=True)
class Design:
    foil: str
    trim: str
    model: Callable
    stars: int = 0          # a pack without stars bears its palette's emblem
    palette: Palette = USA
    pitch: int = 10


def _sunburst(x, y, radius, colour):
    wedges = "".join(outline([(x, y), polar(radius, a, x, y), polar(radius, a + 10, x, y)]) for a in range(0, 360, 20))
    return path(wedges, colour, opacity=.2) + disc(x, y, radius * .5, glow((colour, .95), (colour, .35), (colour, 0)))


def _crimp(y, colour):
    ribs = tile(5, 20, rect(0, 0, 1.6, 20, INK, opacity=.35) + rect(2, 0, 1, 20, SHINE, opacity=.4))
    return rect(0, y, 190, 24, metal(colour)) + rect(0, y, 190, 24, ribs) + rect(-2, y, 194, 24, None, INK, 1.4)


def _insignia(design):
    if not design.stars:
        return round_button(95, 196, 23, mix(design.foil, INK, .3), emblem(design.palette.mark, 15))
    return "".join(gold_star(95 + (i - (design.stars - 1) / 2) * 28, 197, 12) for i in range(design.stars))


def sachet(design, w, _):
    teeth = [(13 + i * 164 / 32, 4 * (i % 2)) for i in range(33)]
    shape = (outline([(x, 5 + dy) for x, dy in teeth], False) + "L176,30Q184,122 176,214"
             + outline([(x, 239 - dy) for x, dy in reversed(teeth)], False).replace("M", "L") + "L14,214Q6,122 14,30Z")
    bulge = fade((INK, .6), (SHINE, .16), (SHINE, 0), (INK, 0), (INK, 0), (INK, .12), (INK, .65), along=(0, 0, 1, 0))
    band = "M0,168L95,180L190,168V214H0Z"
    gleam = path("M0,92L110,0H150L0,126ZM0,136L162,0H172L0,145Z", SHINE, opacity=.11)
    face = (rect(0, 0, 190, 250, enamel(design.foil)) + _sunburst(95, 104, 170, mix(design.foil, SHINE, .75))
            + line("M24,164V40H166V164", design.trim, 1.6, opacity=.9)
            + path(band, enamel(mix(design.foil, INK, .62)))
            + line("M0,168L95,180L190,168", INK, 7) + line("M0,168L95,180L190,168", mix(design.trim, SHINE, .2), 4)
            + _crimp(4, design.trim) + _crimp(216, design.trim) + rect(9, 0, 172, 250, bulge) + gleam
            + rect(0, 0, 190, 250, grain()))
    model = Shot(design.model(), 95, 106, 156, 46, design.pitch, lens=2.2, sun=-1, height=118).draw(design.palette)
    return at(0, 0, drop(shape, 4), clip(path(shape, INK), face), path(shape, None, INK, 2), model, _insignia(design),
              scale=w / 190)


def on_offer(design, w, h):
    """With a red corner, to tell it from the same pack on the shelf."""
    corner = path("M118,29H150L179,60V94Z", enamel(RED), INK, 1.5) + gold_star(157, 53, 9)
    return sachet(design, w, h) + corner


def carton(colour, sign, model, w, _):
    window = rect(26, 48, 138, 138, INK, r=8)
    view = rect(26, 48, 138, 138, enamel(colour)) + _sunburst(95, 116, 130, mix(colour, SHINE, .8))
    return at(0, 0, line("M64,34V14H126V34", INK, 11), line("M64,34V14H126V34", BRASS, 6),
              plate(10, 28, 170, 210, mix(colour, INK, .45), 14), well(24, 46, 142, 142, 9), clip(window, view),
              rect(26, 48, 138, 138, None, BRASS, 2.5, r=8),
              Shot(model(), 95, 112, 116, 28, 16, lens=2.5, sun=-1, height=108).draw(USA),
              line("M34,208H156M34,216H156", BRASS, 2.5), badge(95, 202, 58, sign, colour), scale=w / 190)


PACKS = {
    1: Design("#7d7540", BRASS, stores.parachuted_crate, 1),
    2: Design(OLIVE, BRONZE, vehicles.jeep, 2),
    3: Design("#9c2f24", SILVER, tanks.sherman, 3),
    4: Design("#1f4f8c", GOLD, aircraft.mustang, 4, pitch=26),
    5: Design(GERMANY.frame, SILVER, tanks.tiger, palette=GERMANY),
    6: Design(USA.frame, SILVER, aircraft.thunderbolt, pitch=26),
    7: Design(RUSSIA.frame, GOLD, tanks.t_34, palette=RUSSIA),
    8: Design("#7a4a78", JAPAN.frame, aircraft.zero, palette=JAPAN, pitch=26),
    9: Design("#6c7462", "#8d9490", gear.rations, 1),
    10: Design("#7a4a24", SILVER, tanks.panther, 3, GERMANY),
    11: Design("#1f6a66", SILVER, aircraft.lightning, 4, pitch=30),
    12: Design("#7c1c2c", GOLD, tanks.is_2, 4, RUSSIA),
    13: Design("#2a2540", GOLD, aircraft.flying_fortress, 5, pitch=28),
    14: Design("#55636c", "#8d9490", vehicles.m3_half_track, 1),
    15: Design("#2f6a55", BRASS, stores.medal, 1),
    16: Design("#b98a3e", BRONZE, tanks.panzer_iii, 2, GERMANY),
    17: Design("#5d8296", SILVER, vehicles.katyusha, 3, RUSSIA),
    21: Design("#4d6238", BRONZE, vehicles.armoured_car, 2, GERMANY),
    22: Design("#2c3438", SILVER, stores.dynamite_and_plunger, 3),
    23: Design("#a8581f", SILVER, artillery.flak_88, 3, GERMANY),
}
OFFERS = {18: PACKS[2], 19: PACKS[3], 20: PACKS[4]}
BOOSTS = {
    1: (RED, "heart", gear.first_aid_kit),
    2: ("#7a4a78", signs.MEDAL, stores.medal),
    3: (BLUE, "arrow", gear.binoculars),
    4: (AMBER, "bolt", stores.cipher_machine),
}


def _both_sizes(name, draw):
    return Picture(name, "packs", SMALL, PNG, draw), Picture(f"{name}_XL", "packs", LARGE, PNG, draw)


PICTURES = [
    *(picture for number, design in PACKS.items()
      for picture in _both_sizes(f"pack_{number:02}", partial(sachet, design))),
    *(Picture(f"pack_{number}_XL", "packs", LARGE, PNG, partial(on_offer, design))
      for number, design in OFFERS.items()),
    *(picture for number, look in BOOSTS.items()
      for picture in _both_sizes(f"shop_boost_{number:02}", partial(carton, *look))),
]
