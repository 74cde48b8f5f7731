"""What a battle between two people adds: the chat's keys, and the popup of its result."""
from catalogue import ATLAS, PNG, Picture
from kit.draw import BRASS, GOLD, INK, RED, at, disc, glow, line
from kit.ui import DARK_STEEL, OLIVE, chamfer, crossed_blades, glyph, gold_star, metal, panel, plate, well

SPEECH = ("M-24,-26H24Q32,-26 32,-18V8Q32,16 24,16H-2L-20,32V16H-24Q-32,16 -32,8V-18Q-32,-26 -24,-26Z"
          "M-16,-10a5,5 0 1 0 .1,0ZM0,-10a5,5 0 1 0 .1,0ZM16,-10a5,5 0 1 0 .1,0Z")
SECTION_WIDTH = 420


def chat_key(w, h, muted=False):
    bar = f"M{w * .24},{h * .72}L{w * .76},{h * .2}"
    return (plate(3, 2, w - 6, h - 8, DARK_STEEL if muted else OLIVE, rivets=False, depth=3)
            + line(chamfer(5, 4, w - 10, h - 12, 7), metal(BRASS), 2)
            + at(w / 2, h * .46, glyph(SPEECH, w * .6), opacity=.55 if muted else 1)
            + (line(bar, INK, 8) + line(bar, RED, 5) if muted else ""))


def result(w, h):
    """The title, which the game writes in grey, has a dark plate to itself in the top fifth."""
    top, height = 4, h * .2 - 14
    middle = top + height / 2
    return (at(6, 22, panel(w - 12, h - 44))
            + plate(22, top, w - 44, height, "#1c2120", cut=14, rivets=False, depth=4)
            + line(chamfer(27, top + 5, w - 54, height - 10, 11), metal(BRASS), 2.4)
            + "".join(at(x, middle, crossed_blades(height * .42)) for x in (66, w - 66)))


def reward(w, h):
    stars = "".join(gold_star(w / 2 + side * (w * .29 + i * 30), h / 2, 15 - i * 3) for side in (-1, 1) for i in range(3))
    return well(2, 2, w - 4, h - 4, 6) + disc(w / 2, h / 2, w * .3, glow((GOLD, .25), (GOLD, 0)), squash=h / w * 1.5) + stars


def rating(w, h):
    return well(2, 2, w / 2 - 5, h - 4, 6) + well(w / 2 + 3, 2, w / 2 - 5, h - 4, 6)


def ranking(w, h):
    return plate(3, 2, w - 6, h - 8, DARK_STEEL, depth=3)


PICTURES = [
    Picture("chat_icon", "battleScreenPvP", (64, 64), ATLAS, chat_key),
    Picture("chat_icon_muted", "battleScreenPvP", (64, 64), ATLAS, lambda w, h: chat_key(w, h, muted=True)),
    Picture("bg_pvp_end", "popups", (520, 500), PNG, result),
    Picture("pvp_end_reward", "popups", (SECTION_WIDTH, 92), PNG, reward),
    Picture("pvp_end_rating", "popups", (SECTION_WIDTH, 124), PNG, rating),
    Picture("pvp_end_ranking", "popups", (SECTION_WIDTH, 76), PNG, ranking),
]
