"""The rankings, and the profile editor's plates."""
from functools import partial

from catalogue import ATLAS, H, W, Picture
from kit.draw import BRASS, GOLD, INK, PAPER, RED, STEEL, at, disc, fade, line, mix, outline, path, rect, star
from kit.ui import BLUE, DARK_STEEL, OLIVE, button, chamfer, enamel, glyph, metal, plate, rivet, well
from level.panels import name_plate

PANEL, INSET = W * .47, 16
ROW, TAB = (PANEL - 2 * INSET, 68), (PANEL * .5 - INSET, 60)
MEDALS = ("#f5c445", "#cfdde4", "#c07a45", "#6d756f")
PENCIL = "M14,-34L32,-16L24,-8L6,-26ZM1,-21L19,-3L-12,28L-34,32L-30,10Z"


def ranking_panel(w, h):
    top = INSET + TAB[1]
    return (plate(5, 2, w - 10, h - 11, cut=14, rivets=False, depth=3)
            + well(INSET - 2, top, w - 2 * INSET + 4, h - top - 20, 5)
            + at(w / 2, h * .58, path(outline(star(h * .25)), PAPER), opacity=.04)
            + line(f"M{INSET},{top + 33}H{w - INSET}", BRASS, 1.4, opacity=.6))


def row(w, h, colour, edge=None):
    return (rect(1, 1.5, w - 2, h - 3, fade(colour, mix(colour, INK, .55), along=(0, 0, 1, 0)), edge, 1.5, r=4)
            + line(f"M5,3H{w - 5}", PAPER, 1, opacity=.15))


def medal(w, h, colour, ribbon):
    tails = "".join(path(outline([(side * 19, -29), (side * 6, -29), (-side * 6, 0), (side * 7, 0)]), ribbon, INK, 1.4)
                    + line(f"M{side * 12.5},-28L{side * .5},0", PAPER, 2.4) for side in (-1, 1))
    return at(w / 2, h / 2, tails, disc(0, 10, 19, metal(colour), INK, 1.8),
              disc(0, 10, 14, enamel(mix(colour, INK, .25)), mix(colour, INK, .6)),
              at(0, 10.5, path(outline(star(11)), mix(colour, PAPER, .6), INK, .8)))


def portrait_mount(w, h):
    """Has a round window, through which the player's picture shows."""
    r = h * .336
    window = f"M{w / 2 - r},{h / 2}a{r},{r} 0 1 0 {2 * r},0a{r},{r} 0 1 0 {-2 * r},0Z"
    wings = "".join(line(f"M{w / 2 + side * (r + 18)},{h / 2 + dy}H{w / 2 + side * (w / 2 - 26 - abs(dy) * 1.4)}",
                         BRASS, 6) for side in (-1, 1) for dy in (-22, -11, 0, 11, 22))
    rim = chamfer(2, 2, w - 4, h - 4, 16)
    return (f'<g fill-rule="evenodd">{path(rim + window, enamel(DARK_STEEL), INK, 2)}</g>' + wings
            + line(chamfer(6, 6, w - 12, h - 12, 14), BRASS, 1.6)
            + "".join(rivet(x, y) for x in (22, w - 22) for y in (22, h - 22)))


def name_field(w, h):
    return (path(chamfer(1, 1, w - 2, h - 2, 6), metal(BRASS), INK, 1.6) + well(5, 5, w - 10, h - 10, 3)
            + at(w - 26, h / 2, glyph(PENCIL, 22, GOLD)))


PICTURES = [
    Picture("pvp_rank_panel", "pvpScreen", (PANEL, H * .87), ATLAS, ranking_panel),
    Picture("facebook_ranking", "pvpScreen", TAB, ATLAS, partial(button, colour=BLUE)),
    Picture("league_ranking", "pvpScreen", TAB, ATLAS, partial(button, colour=RED)),
    Picture("layer_1", "pvpScreen", ROW, ATLAS, partial(row, colour=mix(STEEL, INK, .15))),
    Picture("layer_2", "pvpScreen", ROW, ATLAS, partial(row, colour=mix(STEEL, INK, .5))),
    Picture("layer_ranking_me", "pvpScreen", ROW, ATLAS, partial(row, colour=mix(OLIVE, INK, .45), edge="#8fd96a")),
    *(Picture(f"layer_ranking_{place}", "pvpScreen", ROW, ATLAS, partial(row, colour=mix(colour, INK, .5), edge=colour))
      for place, colour in enumerate(MEDALS[:3], 1)),
    *(Picture(f"medal_ranking_{place}", "pvpScreen", (64, 64), ATLAS,
              partial(medal, colour=colour, ribbon=RED if place <= 3 else OLIVE))
      for place, colour in enumerate(MEDALS, 1)),
    Picture("profile_title_plate", "pvpScreen", (400, 76), ATLAS, lambda w, h: name_plate(6, 2, w - 12, h - 12)),
    Picture("portrait_selected", "pvpScreen", (380, W * .125), ATLAS, portrait_mount),
    Picture("name_plate_edit", "pvpScreen", (380, 52), ATLAS, name_field),
]
