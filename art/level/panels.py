"""The grounds of the level popups. The shares of width and height are those by which the game places its texts."""
from catalogue import ATLAS, PNG, H, Picture, frames
from kit.draw import BRASS, GOLD, INK, PAPER, RED, STEEL, at, clip, disc, fade, glow, line, outline, path, rect
from kit.ui import (AMBER, BLUE, DARK_STEEL, OLIVE, badge, chamfer, crossed_blades, glyph, metal, panel, paper, plate,
                    rivet, round_button, well)
from level.sizes import END_WIDTH, HEIGHT, INSET, SIDE_WIDTH, START_WIDTH

BAR_FRAMES = 50
FLAG = "M-24,-34h7v69h-7ZM-14,-31C0,-39 12,-21 32,-29V4C12,12 0,-6 -14,2Z"
HOURGLASS = ("M-24,-35h48v8h-5C19,-10 8,-6 5,0C8,6 19,10 19,27h5v8h-48v-8h5C-19,10 -8,6 -5,0C-8,-6 -19,-10 -19,-27h-5Z"
             "M-12,-27C-12,-22 -11,-19 -9,-16H9C11,-19 12,-22 12,-27Z")
MODES = {"destroy": ("sight", RED), "capture": (FLAG, OLIVE), "sabotage": ("bomb", AMBER),
         "survive": ("shield", BLUE), "supremacy": ("advance", "#6a4a8c")}


def ground(w, h):
    """Stands in from the picture's edge, so that the buttons straddle its frame."""
    return at(6, 9, panel(w - 12, h - 25))


def name_plate(x, y, w, h):
    return (plate(x, y, w, h, DARK_STEEL, cut=12, rivets=False, depth=4)
            + line(chamfer(x + 4, y + 4, w - 8, h - 8, 10), metal(BRASS), 2.2)
            + rivet(x + 15, y + h / 2) + rivet(x + w - 15, y + h / 2))


def _wireless(x, y, w, h):
    """The set that the orders come from: a lit dial for the needle to swing over, a loudspeaker and a knob."""
    dial, middle = h * .5, x + w / 2
    marks = "".join(f"M{x + 13},{y + 16 + (dial - 16) * i / 16:.1f}h{22 if i % 4 == 0 else 11}" for i in range(17))
    slats = "".join(well(x + 12, y + h * .58 + i * h * .042, w - 24, 4, 2) for i in range(5))
    return (plate(x, y, w, h, "#46503c", rivets=False, depth=3)
            + rect(x + 8, y + 8, w - 16, dial, glow("#ffe9a8", "#e2a23c", "#7a4a16", radius=.85), INK, 1.6, r=5)
            + line(marks, INK, 1.4, opacity=.8) + slats
            + round_button(middle, y + h * .88, h * .065, DARK_STEEL, line(f"M0,0l{h * .03},{-h * .03}", PAPER, 2)))


def level_start(w, h):
    left, right, top = w * .18, w - INSET, h * .278
    sheet = h * .228
    holes = "".join(disc(right - 7, top + 9 + i * (sheet - 18) / 8, 2, "#4a4630") for i in range(9))
    return (ground(w, h) + paper(left - 14, top, right - left + 14, sheet) + holes
            + _wireless(INSET, top, left - INSET - 12, h * .424)
            + well(left - 5, h * .524, right - left + 5, h * .178, 6)
            + well(INSET, h * .718, right - INSET, h * .144, 6)
            + at((INSET + left) / 2 + 4, h * .79, glyph("bolt", h * .08, GOLD), opacity=.5))


def level_end(w, h):
    inner = w - 2 * INSET
    return (ground(w, h) + well(INSET, h * .264, inner, h * .186, 6)
            + disc(w / 2, h * .357, inner * .42, glow((GOLD, .2), (GOLD, 0)), squash=h * .09 / (inner * .42))
            + "".join(line(f"M{w / 2},{h * .545 + dy}H{w / 2 + side * (inner / 2 - 14 - abs(dy) * 3)}", BRASS, 3,
                           opacity=.75) for side in (-1, 1) for dy in (-11, 0, 11))
            + name_plate(w * .29, h * .447, w * .42, h * .172))


def rewards(w, h):
    left, inner = 34, w - 68
    return (at(0, 9, panel(w, h - 25)) + name_plate(26, 2, w - 52, h * .12 - 4)
            + well(left + 8, h * .25 - 38, inner - 16, 76, 8)
            + disc(w / 2, h * .65, inner / 2, glow((GOLD, .5), (GOLD, .2), (GOLD, 0)), squash=1.25))


def score_bar(w, h, phase):
    full = (w - 14) * phase * BAR_FRAMES / (BAR_FRAMES - 1)
    stripes = "".join(outline([(x, h), (x + 9, h), (x + 9 + h, 0), (x + h, 0)]) for x in range(-h, w, 20))
    fill = clip(rect(7, 6, full, h - 14, "#fff", r=3),
                rect(0, 6, w, h - 14, fade("#fff0b0", GOLD, "#c8862a")), path(stripes, "#8a5a14", opacity=.22))
    return (path(chamfer(1, 1, w - 2, h - 4, 6), metal(BRASS), INK, 1.6) + well(6, 5, w - 12, h - 12, 3)
            + (fill if phase else ""))


def score_frame(w, h):
    return rect(1, 1, w - 2, h - 2, fade("#08090a", "#1d2321"), BRASS, 1.2, r=5)


def counter(colour, sign):
    return lambda w, h: round_button(w / 2, h * .47, h * .42, colour, sign(h * .54))


def needle(w, h):
    blade = outline([(6, h / 2 - 3), (w - 3, h / 2), (6, h / 2 + 3)])
    return at(0, 3, path(blade, INK, opacity=.35)) + path(blade, RED, INK, 1) + rivet(7, h / 2, 4, STEEL)


def page_arrow(w, h):
    return path(outline([(w - 4, 4), (3, h / 2), (w - 4, h - 4)]), metal(GOLD), INK, 2)


def mode_icon(shape, colour):
    return lambda w, h: badge(w / 2, h / 2, w - 2, shape, colour)


COUNTER = (56, H * .062)

PICTURES = [
    Picture("bg_level_start", "popups", (START_WIDTH, HEIGHT), PNG, level_start),
    Picture("bg_level_end", "popups", (END_WIDTH, HEIGHT), PNG, level_end),
    Picture("bg_level_reward", "popups", (SIDE_WIDTH, HEIGHT), PNG, rewards),
    *frames("progress_mc_", BAR_FRAMES, "popups/level_progress_bar", (END_WIDTH - 130, H * .042), score_bar),
    Picture("pointer", "shared", (64, 14), ATLAS, needle),
    *(Picture(name, "shared", (H * .085, H * .085), ATLAS, mode_icon(*look)) for name, look in MODES.items()),
    Picture("turn_icon", "battleScreen", COUNTER, ATLAS, counter(BLUE, lambda size: glyph(HOURGLASS, size))),
    Picture("combat_icon", "battleScreen", COUNTER, ATLAS, counter(RED, crossed_blades)),
    Picture("life_icon_popup", "battleScreen", COUNTER, ATLAS, counter(OLIVE, lambda size: glyph("heart", size))),
    Picture("score_frame", "battleScreen", (112, H * .02 + 12), ATLAS, score_frame),
    Picture("reward_arrow", "battleScreen", (28, 46), ATLAS, page_arrow),
]
