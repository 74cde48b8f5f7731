"""What the lessons are played with. Everything is centred on the (x, y) that it is given."""
from functools import cache

from cards import attachments, frames, orders
from cards.staging import MARGIN, SIZES
from cards.units import germany, usa
from kit.draw import (BRASS, GERMANY, GOLD, GREEN, INK, NUMERAL, PAPER, RED, USA, at, clip, disc, glow, line,
                      outline, path, rect, star, text)
from kit.ui import chamfer, enamel, glyph, metal, plate, supply_crate
from people.cast import CAST
from people.portraits import portrait
from scenery import fire
from scenery.scene import Scene

WHITE, WOUNDED, IMPROVED = "#ffffff", "#ff8a70", GREEN
_PICTURES = {picture.name: (palette, picture)
             for palette, deck in ((USA, usa), (USA, attachments), (USA, orders), (GERMANY, germany))
             for picture in deck.PICTURES}


@cache
def _face(name, tier):
    palette, picture = _PICTURES[f"card_{name}_XL"]
    art = at(MARGIN, MARGIN, clip(rect(0, 0, *SIZES["_XL"], INK), picture.draw(*SIZES["_XL"])))
    promotion = frames.tier_frame(0, tier) + text(180, 464, tier, 54, WHITE, NUMERAL) * (tier < 3) if tier else ""
    return frames.faction_frame(palette) + art + frames.rarity_frame(0) + promotion


def _stat(x, icon, number, colour):
    return at(x, 420, icon, text(0, 25, number, 70, colour, NUMERAL), scale=1.25)


def card(name, x, y, width, stats=None, tier=1, colour=WHITE, waiting=False, turn=0):
    """`stats` are attack and defence, and `colour` is the defence's; an order has neither them nor a tier."""
    numbers = ""
    if stats:
        attack = _stat(62, frames.damage_icon(), stats[0], WHITE if colour == WOUNDED else colour)
        numbers = ((at(62, 420, frames.waiting_icon(), scale=1.25) if waiting else attack)
                   + _stat(298, frames.defence_icon(), stats[1], colour))
    shadow = path(chamfer(-6, 14, 372, 484, 24), INK, opacity=.5)
    return at(x, y, at(-180, -240, shadow, _face(name, tier if stats else 0), numbers), scale=width / 360, turn=turn)


def socket(x, y, width, lit=False):
    shape = chamfer(x - width / 2, y - width * 2 / 3, width, width * 4 / 3, 6)
    colour = GOLD if lit else PAPER
    return path(shape, colour, opacity=.35 if lit else .12) + line(shape, colour, 2.4, dash="9 5", opacity=.85)


def finger(x, y, pressing=False):
    """Its tip is on the point."""
    hand = ("M-5,2C-5,-6 6,-6 6,2V20C10,16 15,18 16,22C20,19 25,21 26,26C30,24 35,26 35,32V46C35,54 31,58 30,64H2"
            "C-2,54 -12,46 -18,36C-20,29 -12,27 -5,37Z")
    ripples = disc(0, 0, 13, None, GOLD, 3.5) + disc(0, 0, 22, None, GOLD, 2, opacity=.6)
    return at(x, y, ripples * pressing,
              at(0, 0, at(2, 4, path(hand, INK, opacity=.4)), path(hand, enamel("#f6d4ac"), INK, 2.6),
                 line("M6,20v10M16,22v9M26,26v7", INK, 1.6), path("M0,62h33v11h-33Z", "#74803c", INK, 2.4),
                 turn=-28, scale=.78 if pressing else .86))


def arrow(x, y, size, turn=0):
    return at(x, y, glyph("arrow", size, GOLD), turn=turn)


def cost(x, y, points):
    """So many action points."""
    return "".join(supply_crate(x + (i - (points - 1) / 2) * 31, y, i * 7 - 5) for i in range(points))


def burst(x, y, radius):
    return fire.flash(Scene(USA), x, y, radius)


def halo(x, y, radius):
    return (disc(x, y, radius, glow(GOLD, (GOLD, .7), (GOLD, 0)))
            + at(x, y, path(outline(star(radius, .6, 14)), PAPER, opacity=.55)))


def change(x, y, amount):
    return text(x, y + 12, f"{amount:+}", 36, IMPROVED if amount > 0 else WOUNDED, NUMERAL)


def commander(x, y, hit_points, colour=WHITE):
    face = clip(disc(0, 0, 32, INK), at(-34, -34, portrait(*CAST["brandt"], 68, 68)))
    return at(x, y, plate(20, -17, 72, 36, RED, rivets=False, depth=2), at(50, 1, glyph("heart", 18)),
              text(74, 10, hit_points, 24, colour, NUMERAL), disc(0, 0, 37, metal(BRASS), INK, 2), face)
