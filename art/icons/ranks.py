"""The sixteen ranks' insignia, each drawn about the origin."""
from functools import partial

from catalogue import PNG, W, Picture
from kit.draw import BRASS, GOLD, INK, PAPER, at, disc, line, mix, outline, path, polar, rect, star
from kit.ui import drop, enamel, gold_star, metal

SILVER = "#cfdce4"
RANKS_CLOTH, OFFICERS_CLOTH, GENERALS_CLOTH = "#55603a", "#24406a", "#8c2020"
PATCH = "M0,-84L64,-62V40C64,62 30,74 0,86C-30,74 -64,62 -64,40V-62Z"


def _bright(shape, colour=GOLD):
    return path(shape, INK, INK, 7) + path(shape, metal(colour))


def stripes(chevrons, rockers=0, starred=False):
    top = -4 - chevrons * 10 - rockers * 12
    foot = top + chevrons * 20 + 8
    shapes = [f"M-42,{y + 26}L0,{y}L42,{y + 26}v14L0,{y + 14}L-42,{y + 40}Z"
              for y in range(top - 6, top - 6 + chevrons * 20, 20)]
    shapes += [f"M-42,{y}Q0,{y + 24} 42,{y}v12Q0,{y + 36} -42,{y + 12}Z"
               for y in range(foot + 10, foot + 10 + rockers * 17, 17)]
    return "".join(map(_bright, shapes)) + (gold_star(0, foot + 4, 13) if starred else "")


def button():
    return disc(0, 0, 32, metal(BRASS), INK, 5) + path(outline(star(22)), mix(BRASS, INK, .55))


def bars(count, colour):
    return "".join(rect(i * 40 - count * 20 + 6, -44, 28, 88, metal(colour), INK, 5, r=3)
                   + rect(i * 40 - count * 20 + 13, -37, 14, 74, None, PAPER, 1.5, opacity=.6)
                   for i in range(count))


def oak_leaf(colour):
    half = ("M0,-50C14,-42 14,-32 10,-24C30,-40 42,-26 26,-8C50,-12 50,10 26,16C42,30 24,42 4,32"
            "V50H0Z")
    veins = "M0,-36V40M0,6L24,-22M0,14L34,3M0,22L24,29"
    def both(svg):
        return svg + at(0, 0, svg, flip=True)
    return (both(path(half, INK, INK, 7)) + both(path(half, metal(colour), colour, .6))
            + both(line(veins, INK, 2, opacity=.6)))


def wings():
    wing = _bright("M8,-22L52,-38L48,-20L8,-6ZM8,-4L47,-15L42,2L8,10ZM8,12L40,7L32,22L8,26Z",
                   SILVER)
    return (wing + at(0, 0, wing, flip=True) + _bright("M0,-30L16,-22V16L0,44L-16,16V-22Z", SILVER)
            + gold_star(0, -2, 11))


def stars(*places):
    return "".join(gold_star(*place) for place in places)


def wreathed_star():
    leaf = path("M0,0Q-9,-9 -6,-21Q4,-12 0,0Q11,-4 12,-17Q1,-13 0,0Z", GOLD, INK, 1.6)
    branch = "".join(at(*polar(43, angle), leaf, turn=angle + 176) for angle in range(96, 235, 19))
    return branch + at(0, 0, branch, flip=True) + gold_star(0, 0, 30)


INSIGNIA = [
    *[(RANKS_CLOTH, device) for device in (
        button(), stripes(1), stripes(2), stripes(3), stripes(3, 1), stripes(3, 2, starred=True))],
    *[(OFFICERS_CLOTH, device)
      for device in (bars(1, GOLD), bars(1, SILVER), bars(2, SILVER), oak_leaf(GOLD),
                     oak_leaf(SILVER), wings())],
    *[(GENERALS_CLOTH, device) for device in (
        stars((0, 2, 44)), stars((0, -26, 28), (0, 30, 28)),
        stars((0, -28, 26), (-26, 22, 26), (26, 22, 26)), wreathed_star())],
]


def bare(device, width, height):
    """For the little plate on a commander's portrait."""
    return at(width / 2, height / 2, device, scale=width / 106)


def on_patch(cloth, device, width, height):
    return at(width / 2, height / 2 - 2, drop(PATCH, 4), path(PATCH, metal(BRASS), INK, 3),
              at(0, 0, path(PATCH, enamel(cloth), INK, 2), scale=.92),
              at(0, 0, line(PATCH, PAPER, 1.4, dash="5 4", opacity=.5), scale=.85),
              at(0, 0, device, scale=.92), scale=height / 192)


PICTURES = [picture
            for number, (cloth, device) in enumerate(INSIGNIA, 1)
            for picture in (Picture(f"rank_insignia_{number:02}", "portraits", (W * .02, W * .024),
                                    PNG, partial(bare, device)),
                            Picture(f"rank_insignia_{number:02}_XL", "portraits", (180, 230), PNG,
                                    partial(on_patch, cloth, device)))]
