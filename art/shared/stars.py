"""The score stars of the level popups."""
from catalogue import ATLAS, Picture
from kit.draw import GOLD, at, disc, glow, line, outline, path, star
from kit.ui import SHINE, gold_star


def unlit_star(w, h):
    return gold_star(w / 2, h * .53, w * .45, lit=False)


def lit_star(w, h):
    """The same size as the unlit star, which it covers."""
    r = w * .45
    sparkle = path(outline(star(r * .3, .2, 4)), SHINE)
    return (disc(w / 2, h / 2, w / 2, glow((GOLD, .9), (GOLD, .5), (GOLD, 0))) + gold_star(w / 2, h * .53, r)
            + at(w / 2, h * .53, line(outline(star(r * .93, .47)), SHINE, 1, opacity=.6))
            + at(w * .66, h * .34, sparkle))


PICTURES = [
    Picture("star_XL_off", "shared", (96, 96), ATLAS, unlit_star),
    Picture("star_XL_on", "shared", (96, 96), ATLAS, lit_star),
]
