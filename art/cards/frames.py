"""The layers that the game stacks into a card, each drawn on 360 x 480.

From the bottom up: faction frame, picture, rarity frame, tier frame, then the numbers' icons.
"""
from functools import partial

from catalogue import ATLAS, PNG, Picture
from icons.signs import HOURGLASS
from kit.draw import (BRASS, GERMANY, GOLD, INK, JAPAN, PAPER, RED, RUSSIA, USA, at, clip, cover,
                      disc, emblem, fade, glow, grain, line, mix, outline, path, polar, star)
from kit.ui import RARITY_METALS, chamfer, enamel, glyph, gold_star, metal, rivet, round_button

SMALL, LARGE = (144, 192), (360, 480)
FACTIONS = (GERMANY, USA, RUSSIA, JAPAN)
CREST = (180, 37)  # the middle of the faction's emblem
WINDOW = chamfer(19, 19, 322, 442, 14)
GEMS = (None, None, "#3d9be0", "#c8324a")


def faction_frame(palette):
    shape = chamfer(2, 2, 356, 476, 20)
    paint = fade(mix(palette.frame, PAPER, .25), palette.frame, mix(palette.frame, INK, .3),
                 along=(0, 0, .4, 1))
    return (path(shape, paint, INK, 4) + line(chamfer(6, 6, 348, 468, 18), PAPER, 1.5, opacity=.35)
            + path(shape, grain()))


def crest(palette):
    """Part of the picture, since the rarity frame that rings it serves every faction."""
    return at(*CREST, disc(0, 0, 24, mix(palette.frame, INK, .45)), emblem(palette.mark, 19))


def _mirrored(svg):
    return svg + at(360, 0, svg, flip=True)


def rarity_frame(rarity):
    """The metal bezel. Rarer cards add corner brackets, then wings and gems, then side bars."""
    shine = metal(RARITY_METALS[rarity])
    svg = line(WINDOW, INK, 10) + line(WINDOW, shine, 5.5)
    if rarity >= 1:
        bracket = path("M5,82V24L24,5H82L68,24H35L24,35V68Z", shine, INK, 3)
        stud = (path("M22,12l10,10l-10,10l-10,-10Z", enamel(GEMS[rarity]), INK, 2)
                if GEMS[rarity] else rivet(22, 22, 4, RARITY_METALS[rarity]))
        foot = path("M5,398V456L24,475H82L68,456H35L24,445V412Z", shine, INK, 3)
        svg += _mirrored(bracket + stud + foot)
    if rarity >= 2:
        feathers = "M162,9H72L82,21H162ZM162,21H90L100,32H162ZM162,32H110L120,42H162Z"
        svg += _mirrored(path(feathers, shine, INK, 3))
    if rarity == 3:
        svg += _mirrored(path("M5,192L23,206V250L5,264Z", shine, INK, 3)
                         + path("M14,212l8,16l-8,16l-8,-16Z", enamel(GEMS[rarity]), INK, 2))
    return svg + disc(*CREST, 25, None, INK, 11) + disc(*CREST, 25, None, shine, 6)


def tier_frame(rarity, tier):
    """Chevrons, and a tab for the promotion cost; the top tier has none to pay and wears a star."""
    chevrons = "".join(path(f"M285,{56 + i * 18}l22,-14l22,14v13l-22,-14l-22,14Z", GOLD, INK, 4)
                       for i in range(tier))
    tab = (path("M130,477L140,416L180,400L220,416L230,477Z", enamel("#2b322f"), INK, 4)
           + line("M137,473L146,421L180,407L214,421L223,473", metal(RARITY_METALS[rarity]), 4))
    watermark = at(180, 444, glyph("advance", 44, "#4a544f"), opacity=.6)
    return chevrons + tab + (gold_star(180, 443, 24) if tier == 3 else watermark)


def card_back(palette):
    lattice = "".join(f"M{x},0l480,480M{x + 480},0l-480,480" for x in range(-480, 360, 40))
    laurel = "".join(at(*polar(122, angle, 180, 240),
                        path("M0,0Q-16,-14 -12,-34Q4,-20 0,0Q18,-8 20,-28Q2,-22 0,0Z", BRASS, INK,
                             2),
                        turn=angle + 176)
                     for angle in range(96, 235, 13))
    return (faction_frame(palette)
            + path(WINDOW, glow(palette.mid, palette.high, palette.ink, radius=.8))
            + clip(path(WINDOW, "#000"), line(lattice, palette.sun, 1.5, opacity=.12))
            + line(WINDOW, INK, 9) + line(WINDOW, metal(BRASS), 5)
            + line(chamfer(33, 33, 294, 414, 22), BRASS, 1.5, opacity=.7) + _mirrored(laurel)
            + "".join(gold_star(180 + x, y, r) for y in (72, 410)
                      for x, r in ((-44, 11), (0, 17), (44, 11)))
            + round_button(180, 240, 94, palette.high, emblem(palette.mark, 62)))


def damage_icon():
    return (path(outline(star(54, .8, 12)), metal(BRASS), INK, 5)
            + disc(0, 0, 38, enamel(RED), INK, 3))


def defence_icon():
    shape = ("M0,-52C16,-44 32,-42 46,-42C49,4 36,36 0,54C-36,36 -49,4 -46,-42"
             "C-32,-42 -16,-44 0,-52Z")
    return (path(shape, metal("#b9c4c8"), INK, 5)
            + at(0, 0, path(shape, enamel("#2c6396"), INK, 3.5), scale=.8))


def waiting_icon():
    """Lies over the damage of a unit that cannot attack yet: it greys the number, which must stay readable."""
    hourglass = disc(0, 0, 20, INK) + disc(0, 0, 17.5, None, GOLD, 2.5) + glyph(HOURGLASS, 27)
    return at(0, 0, disc(0, 0, 29, "#39424a"), opacity=.5) + at(34, -28, hourglass)


def _layer(draw, *arguments):
    return lambda width, height: cover(width, height, *LARGE, draw(*arguments))


def _centred(draw, width, height):
    return at(width / 2, height / 2, draw(), scale=width / 114)


def _both_sizes(name, draw, small_folder="framesFactionsRarities"):
    return [Picture(name + suffix, folder, size, ATLAS, draw)
            for suffix, size, folder in (("", SMALL, small_folder), ("_XL", LARGE, "framesFactionsRarities"))]


def _pictures():
    for number, palette in enumerate(FACTIONS, 1):
        faction, back = f"faction_{number:02}", _layer(card_back, palette)
        yield from _both_sizes(f"frame_{faction}", _layer(faction_frame, palette))
        yield Picture(f"card_back_{number:02}", "popups", SMALL, PNG, back)
        yield Picture(f"back_zoom_{faction}", "backsXL", LARGE, PNG, back)
    for rarity in range(len(RARITY_METALS)):
        frame = f"frame_rarity_{rarity + 1:02}"
        # A small card is drawn in layers: faction frame, picture, rarity frame, its animations, tier frame. With
        # no texture shared by two layers, a whole board draws each layer in one go, not one card after another.
        # The animations' smoke reaches over the next card, so the tier frames share their atlas: otherwise each
        # card's tier frame would wait for its neighbour's smoke, and take a draw call of its own.
        yield from _both_sizes(frame, _layer(rarity_frame, rarity), small_folder="framesRarities")
        for tier in (1, 2, 3):
            name, draw = f"{frame}_tier_{tier:02}", _layer(tier_frame, rarity, tier)
            yield Picture(name, "shared", SMALL, ATLAS, draw)
            yield Picture(f"{name}_XL", "framesXL", LARGE, PNG, draw)
    for name, draw, size in (("attack_card_icon", damage_icon, 56),
                             ("defense_card_icon", defence_icon, 56),
                             ("disabled_icon", waiting_icon, 84)):
        yield Picture(name, "common", (size, size), ATLAS, partial(_centred, draw))


PICTURES = list(_pictures())
