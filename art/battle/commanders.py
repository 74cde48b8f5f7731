"""What surrounds a commander's picture in battle: panel, plates, shield and speech bubble."""
from catalogue import ATLAS, PNG, H, Picture, W
from kit.draw import INK, PAPER, RED, at, define, disc, fade, line, path, rect
from kit.ui import BLUE, DARK_STEEL, glyph, metal, paper, plate, rivet

PANEL_WIDTH = W * .117

# The game scales the name plate by a factor that differs between phones and tablets; this undoes it.
NAME_WIDTH = W * .113 + H * .295 - 190


def panel(w, h):
    """The picture shows through its round window."""
    window = disc(w / 2, h * .55, w * .36, "#000")
    cut_out = define("mask", "", rect(0, 0, w, h, "#fff") + window)
    body = (plate(1, h * .08, w - 3, h * .89, cut=w * .09, rivets=False, depth=1.5)
            + disc(w / 2, h * .565, w * .45, "#000", opacity=.35)
            + "".join(rivet(w * x, h * .89, w * .018) for x in (.09, .9)))
    return f'<g mask="{cut_out}">{body}</g>'


def name_plate(w, h):
    return plate(1, 1, w - 3, h - 3, DARK_STEEL, h * .2, rivets=False, depth=1)


def hit_points_plate(w, h):
    hearts = "".join(at(w * x, h * .5, glyph("heart", h * .3)) for x in (.135, .865))
    return plate(1, 1, w - 2, h - 2, RED, h * .2, rivets=False, depth=0) + hearts


def shield(w, h):
    shape = "M0,-33C10,-27 20,-25 28,-25C29,4 20,24 0,35C-20,24 -29,4 -28,-25C-20,-25 -10,-27 0,-33Z"
    glass = fade(("#bfe6ff", .8), (BLUE, .85))
    return at(w / 2, h / 2, line(shape, INK, 6.5), path(shape, glass, metal("#cfe3ee"), 4),
              line("M-20,-18C-13,-19 -6,-21 0,-25", PAPER, 1.6, opacity=.8), scale=h / 76)


def bubble(w, h):
    """A field dispatch. The speaker's portrait covers either end."""
    return paper(4, 2, w - 8, h - 10) + rect(8, 6, w - 16, h - 18, None, "#8a6f3f", 1, opacity=.5)


PICTURES = [
    Picture("player_portrait_panel", "portraits", (PANEL_WIDTH, PANEL_WIDTH * 1.2), PNG, panel),
    Picture("name_panel", "portraits", (NAME_WIDTH, NAME_WIDTH * .21), PNG, name_plate),
    Picture("hp_panel", "battleScreen", (PANEL_WIDTH * .76, PANEL_WIDTH * .36), ATLAS, hit_points_plate),
    Picture("shield", "battleScreen", (PANEL_WIDTH, PANEL_WIDTH * .72), ATLAS, shield),
    Picture("conversation_panel", "portraits", (W * .48, PANEL_WIDTH * .92), PNG, bubble),
]
