"""What hangs on the edge of every screen: the options panel, the message banner, the connection signs."""
from functools import partial

from catalogue import ATLAS, W, Picture
from kit.draw import BRASS, INK, PAPER, RED, STEEL, at, line, mix
from kit.ui import BLUE, DARK_STEEL, OLIVE, chamfer, glyph, plate, rivet, round_button, well

TAB_HEIGHT = 40  # what shows of the options panel while it is up
KEY_SIZE = 58
# The connection signs only report, so they are badges small enough to stay in the corner's margin, clear of the
# buttons that screens put at the bottom right.
SIGN_SIZE = 26

NOTES = "M-14,-22L28,-33V14A12,10 0 1 1 21,5V-16L-7,-9V23A12,10 0 1 1 -14,14Z"
SPEAKER = ("M-33,-11H-20L-2,-27V27L-20,11H-33ZM7,-11A14,14 0 0 1 7,11L11,16A20,20 0 0 0 11,-16Z"
           "M16,-21A27,27 0 0 1 16,21L20,26A33,33 0 0 0 20,-26Z")
INFO = "M0,-33a8,8 0 1 0 .1,0ZM-13,-10H7V23H14V31H-14V23H-7V-2H-13Z"
DOOR = "M-29,-31H10V-15H2V-23H-21V23H2V15H10V31H-29ZM-10,-6H16V-17L36,0L16,17V6H-10Z"
MAST = ("M0,-19a7,7 0 1 0 .1,0ZM-3,-3h6L13,33H6L0,10L-6,33H-13Z"
        "M12,-23A16,16 0 0 1 12,-1L16,3A22,22 0 0 0 16,-27ZM-12,-23A16,16 0 0 0 -12,-1L-16,3A22,22 0 0 1 -16,-27Z"
        "M21,-31A28,28 0 0 1 21,7L25,11A34,34 0 0 0 25,-35ZM-21,-31A28,28 0 0 0 -21,7L-25,11A34,34 0 0 1 -25,-35Z")


def options_panel(w, h):
    return (plate(4, -20, w + 16, h + 17, cut=14, rivets=False, depth=2)
            + well(8, -8, w - 12, h - TAB_HEIGHT + 6, 8)
            + at(w / 2 + 2, h - TAB_HEIGHT / 2 - 2, glyph("cog", 27))
            + rivet(15, h - 23, 2.2) + rivet(w - 10, h - 23, 2.2))


def _slash(radius):
    return f"M{-radius * .55},{radius * .55}L{radius * .55},{-radius * .55}"


def key(w, h, shape, colour, struck=False):
    radius = w * .44
    face = glyph(shape, radius * 1.08, mix(PAPER, STEEL, .4) if struck else PAPER)
    if struck:
        face += line(_slash(radius), INK, 7) + line(_slash(radius), "#ee4a36", 4)
    return round_button(w / 2, h * .47, radius, colour, face)


def sign(w, h, shape, colour, struck=False):
    """A key's badge: too small for a greyed face, so a lost link shows by its red and its bar."""
    radius = w * .44
    face = glyph(shape, radius * 1.08, PAPER)
    if struck:
        face += line(_slash(radius), PAPER, w * .16) + line(_slash(radius), INK, w * .08)
    return round_button(w / 2, h * .47, radius, colour, face)


def banner(w, h):
    """Hangs from the top of the screen."""
    ends = "".join(rivet(x, h / 2 - 4, 2.6) for x in (20, w - 20))
    return (plate(5, -16, w - 10, h + 10, DARK_STEEL, 15, rivets=False, depth=2.5)
            + line(chamfer(10, -16, w - 20, h + 5, 12.5), BRASS, 1.4) + ends)


def _key(name, shape, colour, struck=False):
    return Picture(name, "common", (KEY_SIZE, KEY_SIZE), ATLAS, partial(key, shape=shape, colour=colour, struck=struck))


def _sign(name, shape, colour, struck=False):
    return Picture(name, "common", (SIGN_SIZE, SIGN_SIZE), ATLAS,
                   partial(sign, shape=shape, colour=colour, struck=struck))


PICTURES = [
    Picture("options_panel", "common", (76, 296), ATLAS, options_panel),
    _key("music_button_on", NOTES, OLIVE),
    _key("music_button_off", NOTES, STEEL, struck=True),
    _key("fx_button_on", SPEAKER, OLIVE),
    _key("fx_button_off", SPEAKER, STEEL, struck=True),
    _key("info_button_up", INFO, BLUE),
    _key("info_button_down", INFO, mix(BLUE, INK, .35)),
    _key("exit_button", DOOR, RED),
    _sign("internet_on", MAST, OLIVE),
    _sign("internet_off", MAST, RED, struck=True),
    Picture("log_banner", "common", (W * .6, 62), ATLAS, banner),
]
