"""Each boost's tile, and the larger picture of the popup that sells it."""
from functools import partial

from catalogue import ATLAS, PNG, Picture
from icons import signs
from icons.abilities import HARMS, HEALS, MOVES, PROTECTS, TRICKS
from kit.draw import BRASS, INK, PAPER, USA, at, clip, disc, glow, line, mix, path
from kit.ui import chamfer, drop, enamel, glyph, metal
from models import gear, stores, vehicles, works
from scenery import sky
from scenery.scene import Scene
from solid.shot import Shot

BOOSTS = {
    1: ("heart", HEALS, gear.first_aid_kit),
    2: (signs.SWAP, MOVES, gear.walkie_talkie),
    3: ("bolt", MOVES, partial(stores.crate, "star")),
    4: (signs.WATCH, PROTECTS, stores.pocket_watch),
    6: (signs.DOME, PROTECTS, gear.smoke_candles),
    7: (signs.MEDAL, HARMS, stores.medal),
    8: (signs.CARDS, TRICKS, gear.binoculars),
    9: (signs.SHIELD_PLUS, HEALS, works.pillbox),
    10: (signs.BURST, HARMS, stores.heavy_shells),
    11: ("advance", MOVES, stores.ammunition),
    12: (signs.TANK, HEALS, vehicles.m3_half_track),
    13: ("bolt", TRICKS, stores.cipher_machine),
}


def tile(sign, colour, size, _):
    rim = chamfer(5, 3, 90, 90, 13)
    return at(0, 0, drop(rim, 3), path(rim, metal(BRASS), INK, 3),
              path(chamfer(11, 9, 78, 78, 9), enamel(colour), INK, 2),
              line("M21,12.5h58", PAPER, 2, opacity=.5), at(50, 47, glyph(sign, 60)),
              scale=size / 100)


def offer(sign, colour, build, size, _):
    face = disc(120, 116, 98, glow(mix(colour, PAPER, .75), colour, mix(colour, INK, .4)))
    return at(0, 0, disc(120, 122, 110, INK, opacity=.4), disc(120, 116, 108, metal(BRASS), INK, 3),
              face, clip(face, sky.rays(Scene(USA), 120, 116)), disc(120, 116, 98, None, INK, 2.5),
              Shot(build(), 118, 114, 176, 28, 14, lens=2.5, sun=-1, height=172).draw(USA),
              at(164, 164, tile(sign, colour, 74, 74)), scale=size / 240)


PICTURES = [picture for number, (sign, colour, build) in BOOSTS.items() for picture in (
    Picture(f"boost_{number}", "shared", (60, 60), ATLAS, partial(tile, sign, colour)),
    Picture(f"boost_{number}_buy", "popups", (180, 180), PNG, partial(offer, sign, colour, build)))]
