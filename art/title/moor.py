"""The splash: Brackmoor house by night, listening."""
from dataclasses import replace

from catalogue import JPG, STAGE, Picture
from kit.draw import GOLD, USA, at, cover, disc, fade, glow, line, outline, path, rect
from scenery import land, moods, plants, sky
from scenery.scene import Scene
from title import logo

MOONLIGHT = replace(moods.night(USA), earth="#2c4250")
HOUSE = ("M-190,30V-44L-160,-76L-130,-44V-60H-112V-92H-100V-60H-70L-40,-98L-28,-83V-122H-33L0,-160L33,-122H28V-83"
         "L40,-98L70,-60H96V-94H110V-60H130V-44L160,-76L190,-44V30Z")


def house(scene):
    windows = [(x, y) for x in range(-168, 170, 24) for y in (-38, -12) if abs(x) > 20 and scene.between(0, 1) > .45]
    lit = "".join(disc(x, y + 7, 17, glow((GOLD, .35), (GOLD, 0))) + rect(x - 4, y, 8, 14, GOLD) for x, y in windows)
    return (at(1.6, -1.6, path(HOUSE, scene.palette.low)) + path(HOUSE, scene.palette.distant(.08)) + lit
            + disc(0, -102, 9, scene.palette.sun) + line("M0,-108v6h4", scene.palette.ink, 1.4)
            + path("M-9,10V-16a9,9 0 0 1 18,0V10Z", GOLD))


def mast(scene, x, y, height, depth):
    """A lattice aerial with its warning lamp, and the rings of what it sends."""
    colour, foot = scene.palette.distant(depth), height * .11
    rungs = [(foot * (1 - i / 14) ** 1.4 * (-1) ** i, -height * i / 14) for i in range(15)]
    left, right = ([(side * abs(u), v) for u, v in rungs] for side in (-1, 1))
    braces = outline(rungs, False) + outline([(-u, v) for u, v in rungs], False)
    arms = "".join(f"M{-foot * .9},{-height * share}H{foot * .9}" for share in (.62, .8, .94))
    signal = "".join(disc(0, -height, radius, None, scene.palette.sun, 1.5, opacity=.4 - radius / 300)
                     for radius in (24, 46, 72, 100))
    return at(x, y, signal, line(outline(left, False) + outline(right, False) + arms, colour, 3.2),
              line(braces, colour, 1.5), disc(0, -height, 13, glow("#ffb9a0", ("#ff4a30", .6), ("#ff4a30", 0))))


def splash(w, h):
    scene = Scene(MOONLIGHT, 4, 1280, 800)
    night = [sky.backdrop(scene, 700), sky.specks(scene, 50, 1.3), sky.moon(scene, 1030, 150, 52),
             sky.searchlight(scene, 60, 620, -66), sky.searchlight(scene, 1200, 620, -118),
             sky.cloud(scene, 130, 470, 330), sky.cloud(scene, 1140, 500, 300), land.hills(scene, 590, 60, .62),
             plants.pines(scene, 606, 56, .42), mast(scene, 220, 620, 290, .14), mast(scene, 1050, 620, 250, .14),
             at(640, 590, house(scene), scale=1.12), plants.tree(scene, 375, 625, 120, .12),
             plants.tree(scene, 905, 625, 100, .12), land.ground(scene, 608),
             rect(0, 608, 1280, 192, fade((MOONLIGHT.ink, .35), (MOONLIGHT.ink, .9))), plants.verge(scene, 745),
             at(640, 235, logo.emblem(), scale=.86), scene.finish()]
    return cover(w, h, scene.width, scene.height, *night)


PICTURES = [Picture("splash", "builtin", STAGE, JPG, splash)]
