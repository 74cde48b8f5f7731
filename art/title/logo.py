"""The game's name in cast brass, under a winged star."""
from catalogue import ATLAS, H, W, Picture
from kit.draw import (BRASS, DISPLAY, GOLD, INK, PAPER, RED, at, clip, fade, grain, line, mix, outline,
                      path, rect, star, text)
from kit.ui import BLUE, DARK_STEEL, SHINE, enamel, gold_star, metal, rivet, round_button

WIDTH, HEIGHT = 760, 350
SILVER = "#c4cfd0"


def _name(fill="#000", stroke="none", width=0):
    return (f'<text x="3" y="58" font-size="166" {DISPLAY} text-anchor="middle" letter-spacing="6" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="miter">BRACKMOOR</text>')


def _lettering():
    flank = "".join(at(0, depth, _name(stroke=mix("#8a4a16", INK, depth / 14), width=4)) for depth in range(10, 0, -1))
    polish = fade("#fffbe6", "#ffe9a3", GOLD, "#f0ae3c", "#c87a1e", "#f5c060", along=(0, -60, 0, 60), absolute=True)
    glints = "".join(path(f"M{x},70l60,-140h{width}l-60,140Z", "#ffffff", opacity=.25)
                     for x, width in ((-270, 26), (-232, 8), (90, 34), (136, 9)))
    return (at(0, 10, _name(INK, INK, 13)) + _name(INK, INK, 13) + flank + _name(SHINE, "#6b3d12", 4)
            + clip(_name(), _name(SHINE), at(1.2, 2.4, _name(polish)), glints, rect(-380, -70, 760, 140, grain())))


def _wing():
    svg = ""
    for i in (3, 2, 1, 0):
        top, tip, rise = -30 + i * 15, 300 - i * 52, 26 - i * 5
        feather = (f"M30,{top + 6}L{tip},{top - rise}"
                   f"Q{tip - 6},{top - rise + 17} {tip - 30},{top - rise + 21}L30,{top + 26}Z")
        svg += (path(feather, fade(SHINE, SILVER, mix(SILVER, INK, .55)), INK, 4)
                + line(f"M50,{top + 10}L{tip - 22},{top - rise + 7}", "#ffffff", 1.5, opacity=.7))
    return svg


def _card(turn, colour):
    return at(0, 62, rect(-33, -142, 66, 92, metal(BRASS), INK, 4, r=8),
              rect(-26, -135, 52, 78, enamel(colour), INK, 1.5, r=4),
              at(0, -120, path(outline(star(9)), PAPER)), turn=turn)


def _ribbon():
    tail = path("M120,-10H232L212,11L232,32H120Z", enamel(mix(RED, INK, .35)), INK, 4)
    return (tail + at(0, 0, tail, flip=True) + rect(-170, -20, 340, 44, enamel(RED), INK, 4)
            + line("M-164,-14H164M-164,18H164", GOLD, 1.2, opacity=.8) + gold_star(0, 2, 13)
            + "".join(text(x, 13, year, 31, PAPER, spacing=9, edge=None) for x, year in ((-78, 1939), (86, 1945))))


def _plaque():
    def shape(inset):
        x, y = 352 - inset, 76 - inset
        return outline([(-x, -y), (x, -y), (x + 24, 0), (x, y), (-x, y), (-x - 24, 0)])
    return (path(shape(0), metal(BRASS), INK, 4) + path(shape(7), enamel(DARK_STEEL), INK, 2)
            + path(shape(0), grain()) + rivet(-352, 0, 5) + rivet(352, 0, 5))


def emblem():
    """WIDTH x HEIGHT, centred on the origin."""
    crest = at(0, -76, _card(-26, BLUE), _card(26, RED), _card(0, "#4b7f32"), _wing(), at(0, 0, _wing(), flip=True))
    medal = round_button(0, -80, 43, RED, gold_star(0, 1, 30))
    return at(0, 0, crest, at(0, 126, _ribbon()), at(0, 34, _plaque()), medal, at(0, 31, _lettering()), scale=.98)


def logo(w, h):
    return at(w / 2, h / 2, emblem(), scale=min(w / WIDTH, h / HEIGHT))


PICTURES = [
    Picture("logo_XL", "menuScreen", (H * .8, H * .8 * HEIGHT / WIDTH), ATLAS, logo),
    Picture("logo", "shared", (W * .15, W * .15 * HEIGHT / WIDTH), ATLAS, logo),
]
