"""The quartermaster's storeroom, and the tabs, tiles and sheets of the shop."""
import random
from functools import partial
from itertools import combinations

from catalogue import ATLAS, JPG, PNG, STAGE, Picture
from kit.draw import (BRASS, GOLD, INK, PAPER, RED, STEEL, USA, WOOD, at, disc, fade, glow, grain, line, mix, outline,
                      path, polar, rect, star, text)
from kit.ui import (AMBER, BLUE, DARK_STEEL, OLIVE, RARITY_METALS, badge, button, canvas, chamfer, coin, enamel,
                    gold_star, metal, panel, paper, plate, rivet, round_button, well)
from models import gear, stores
from shop.packs import PACKS, sachet
from solid.shot import Shot

TILE_WIDTH = 400
STOCK = (partial(stores.crate, "star"), stores.ammunition, stores.jerrycan, gear.first_aid_kit, stores.heavy_shells,
         gear.toolbox, gear.rations, stores.cipher_machine, gear.smoke_candles)


def _planks(w, h, rng):
    boards = ""
    for x in range(0, w, 64):
        figure = "".join(f"M{x + rng.uniform(6, 58):.0f},{rng.uniform(0, h):.0f}q{rng.uniform(-4, 4):.0f},60 0,150"
                         for _ in range(9))
        boards += rect(x, -2, 64, h + 4, mix(WOOD, INK, rng.uniform(.35, .52)), INK, 2) + line(figure, INK, 1, opacity=.3)
    return boards


def _shelf(w, y, first):
    goods = "".join(Shot(STOCK[(first + i) % len(STOCK)](), x, y - 46, 118, 20 + i * 17 % 40, 10, lens=3, sun=-1,
                         height=104).draw(USA) for i, x in enumerate(range(60, w + 40, 142)))
    return (rect(0, y + 18, w, 50, fade((INK, .7), (INK, 0))) + rect(-2, y - 8, w + 4, 10, mix(WOOD, PAPER, .1), INK)
            + rect(-2, y + 2, w + 4, 18, enamel(WOOD), INK, 2) + goods)


def storeroom(w, h):
    shelves = "".join(_shelf(w, h * share, first) for share, first in ((.34, 0), (.64, 4), (.94, 7)))
    lamplight = glow((mix(GOLD, INK, .6), .4), (INK, .5), (INK, .62), (INK, .9), radius=.8)
    return (_planks(w, h, random.Random(5)) + shelves + rect(0, 0, w, h, lamplight)
            + plate(-20, -20, w + 40, 76, DARK_STEEL, rivets=False, depth=8) + line(f"M0,50H{w}", BRASS, 1.5)
            + rect(0, 0, w, h, grain()))


def tab(w, h):
    return (plate(4, -14, w - 8, h + 6, STEEL, 14, rivets=False, depth=3)
            + line(chamfer(10, -14, w - 20, h, 11), BRASS, 1.6))


def tab_icon(face, w, h):
    return at(w / 2 + 8, h / 2 - 4, face())


def tile_panel(w, h):
    bars = "".join(f"M{side * 60},{y}h{side * reach}" for side in (-1, 1) for y, reach in ((-14, 40), (0, 32), (14, 24)))
    stencil = disc(0, 0, 48, None, PAPER, 6, dash="52 8.3") + path(outline(star(41)), PAPER) + line(bars, PAPER, 7)
    return (plate(4, 2, w - 10, h - 24, cut=14, rivets=False) + canvas(16, 44, w - 34, h - 78, "#565440")
            + at(w * 2 / 3, 117, stencil, opacity=.12)
            + "".join(rivet(w - 12, y, 2.4) for y in range(70, h - 40, 40)))


def name_plate(w, h):
    shape = chamfer(2, 2, w - 4, h - 4, 10)
    return path(shape, metal(BRASS), INK, 2) + path(chamfer(6, 6, w - 12, h - 12, 8), enamel(DARK_STEEL), INK)


def ribbon(colour, w, h):
    """The lowest third lies over the tile's name plate, and stays clear."""
    return (path(f"M70,{h * .72}V2H{w - 30}l18,{h * .72 - 2}Z", enamel(colour), INK, 2)
            + line(f"M74,5H{w - 32}", PAPER, 1.2, opacity=.5) + gold_star(w - 40, h * .4, 8))


def contents_line(w, h):
    return well(4, 3, w - 8, h - 4, 6)


def _card(x, y, colour, turn=0):
    return at(x, y, rect(-14, -19, 28, 38, metal(colour), INK, 1.8, r=3),
              rect(-10, -15, 20, 30, enamel(mix(colour, INK, .55)), INK, .8, r=2),
              path(outline(star(8.5)), mix(colour, PAPER, .35)), turn=turn)


def rarities(colours, w, h):
    """A fan with a card of each rarity."""
    middle = (len(colours) - 1) / 2
    step = 13 / max(1, len(colours) - 1)
    return "".join(_card(w / 2 + (i - middle) * step, h / 2, colour, (i - middle) * step * .9)
                   for i, colour in enumerate(colours))


def any_rarity(w, h):
    return rarities(RARITY_METALS, w, h) + text(w / 2, h / 2 + 12, "?", 34)


def gold_button(w, h):
    return button(w, h, mix(AMBER, INK, .6)) + coin(42, h / 2 - 3, 17)


def gift(w, h):
    parcel = (rect(-14, -5, 28, 21, PAPER, INK, 1.6) + rect(-17, -11, 34, 8, PAPER, INK, 1.6)
              + rect(-3.5, -11, 7, 27, GOLD, INK, 1) + path("M0,-11C-20,-14 -9,-28 0,-11C9,-28 20,-14 0,-11Z", GOLD, INK, 1.4))
    return round_button(w / 2, h / 2, w / 2 - 4, RED, parcel)


def wreath(w, h):
    return "".join(gold_star(*polar(w / 2 - 5, a, w / 2, h / 2), 4.2) for a in range(0, 360, 30))


def sheet(w, h):
    rules = f"M40,{h / 2.15 + 14}H92M{w - 92},{h / 2.15 + 14}H{w - 40}"
    return (panel(w, h - 22) + disc(w / 2, 172, 160, glow((GOLD, .4), (GOLD, .12), (GOLD, 0)), squash=.7)
            + at(34, 16, name_plate(w - 68, 58)) + line(rules, BRASS, 2) + paper(98, h / 2.15 - 3, w - 196, 33))


def _rarity_icons():
    for count in (1, 2, 3):
        for numbers in combinations(range(1, 5), count):
            name = "pack_rarity" + "".join(f"_{number:02}" for number in numbers)
            yield name, partial(rarities, [RARITY_METALS[number - 1] for number in numbers])
    yield "pack_rarity_random", any_rarity


TAB_ICONS = {
    "offers": lambda: round_button(0, 0, 20, RED, gold_star(0, 1, 12)),
    "packs": lambda: at(-14, -23, sachet(PACKS[3], 34, 0), turn=9),
    "boosts": lambda: badge(0, 0, 43, "bolt", OLIVE),
}

PICTURES = [
    Picture("bg_shop", "shopScreen", STAGE, JPG, storeroom),
    Picture("shop_tab_button_base", "shopScreen", (232, 72), ATLAS, tab),
    *(Picture(f"{name}_shop_icon", "shopScreen", (62, 60), ATLAS, partial(tab_icon, face))
      for name, face in TAB_ICONS.items()),
    Picture("offer_panel", "shopScreen", (TILE_WIDTH, 244), ATLAS, tile_panel),
    Picture("card_name_plate", "shopScreen", (TILE_WIDTH + 12, 52), ATLAS, name_plate),
    Picture("card_name_plate_zoomed_on", "shopScreen", (380, 52), ATLAS, contents_line),
    Picture("limited_time_offer", "shopScreen", (TILE_WIDTH, 48), ATLAS,
            partial(ribbon, mix(RED, INK, .1))),
    Picture("weekly_offer", "shopScreen", (TILE_WIDTH, 48), ATLAS, partial(ribbon, BLUE)),
    Picture("buy_gold_button", "shopScreen", (190, 64), ATLAS, gold_button),
    Picture("gift_button", "shopScreen", (62, 62), ATLAS, gift),
    Picture("gift_circle", "shopScreen", (76, 76), ATLAS, wreath),
    *(Picture(name, "shopScreen", (48, 46), ATLAS, draw) for name, draw in _rarity_icons()),
    Picture("pack_zoom_pannel", "popups", (440, 600), PNG, sheet),
]
