"""The PvP hub: a contested sky, and a poster for each of its buttons. The game writes at their top left."""
from dataclasses import replace

from catalogue import ATLAS, JPG, PNG, STAGE, H, W, Picture
from kit.draw import (BRASS, GOLD, INK, PAPER, RUSSIA, USA, at, clip, cover, disc, fade, glow, grain, line,
                      outline, path, polar, rect)
from kit.ui import AMBER, BLUE, chamfer, coin, crossed_blades, drop, metal, supply_crate
from models import tanks
from people.bust import bust
from people.cast import CAST
from people.portraits import PLAYER
from scenery import buildings, fire, land, sky
from scenery.scene import Scene
from solid.shot import Shot

COLUMN = W * .46


def rays(x, y, reach, colour, opacity=.14):
    return path("".join(outline([(x, y), polar(reach, a, x, y), polar(reach, a + 9, x, y)]) for a in range(0, 360, 20)),
                colour, opacity=opacity)


def figure(palette, person, x, foot, height, flip=False):
    """A bust that stands centred on (x, foot)."""
    return at(x, foot, at(-100, -200, bust(palette, person)), scale=height / 200, flip=flip)


def backdrop(w, h):
    scene = Scene(USA.night(), 11, 1280, 800)
    beams = "".join(path(outline([(x, 720), (x + lean - 70, -20), (x + lean + 70, -20)]),
                         fade((PAPER, .04), (PAPER, .3))) for x, lean in ((90, 330), (620, -380), (700, 300), (1230, -260)))
    return cover(w, h, scene.width, scene.height, scene.cover(fade("#0b1826", "#17384f", "#7a3a2c", "#e0863a")),
                 sky.specks(scene, 90, 1.2), beams, fire.flak(scene, 180, 46, 18), fire.flak(scene, 1080, 40, 22),
                 buildings.ruins(scene, 740, 240, .3), land.ground(scene, 745), buildings.wire(scene, 790),
                 scene.cover(fade((INK, .1), (INK, .55), (INK, .65))), scene.finish())


def framed(w, h, *scene):
    """A poster in a brass rim, shaded on the left for the words."""
    rim, window = chamfer(5, 2, w - 10, h - 11, 11), chamfer(9.5, 6.5, w - 19, h - 20, 8)
    shade = rect(0, 0, w, h, fade((INK, .8), (INK, .45), (INK, 0), (INK, 0), along=(0, 0, 1, .25)))
    return (drop(rim, 3) + path(rim, metal(BRASS), INK, 2)
            + clip(path(window, "#000"), *scene, shade, rect(0, 0, w, h, grain())) + line(window, INK, 1.6))


def sunburst(w, h, x, y, dark, light):
    return (rect(0, 0, w, h, dark) + disc(x, y, h * 1.3, glow(light, (light, 0))) + rays(x, y, w * 1.2, PAPER))


def profile(w, h):
    x = w - h * .68
    return framed(w, h, sunburst(w, h, x, h * .55, "#2f3d26", "#a8a552"), figure(USA, PLAYER, x, h - 4, h * .98))


def ranked(w, h):
    dusk = replace(RUSSIA, paint=USA.paint, mark=USA.mark)
    scene = Scene(dusk, 3, w, h)
    ground = h * .74
    tank = Shot(tanks.sherman(), w - h * .64, h * .6, h * 1.1, yaw=128, pitch=1, roll=-3, lens=1.2, sun=-1)
    return framed(w, h, sunburst(w, h, w * .62, ground, "#701519", "#f59a44"),
                  disc(w * .62, ground - h * .12, h * .36, dusk.sun, opacity=.85),
                  buildings.ruins(scene, ground, h * .3, .55), land.ground(scene, ground),
                  tank.shadow(dusk.tones(dusk.earth)[0]), tank.draw(dusk))


def same_device(w, h):
    x = w - h * 1.08
    red = clip(path(outline([(x + h * .12, 0), (w, 0), (w, h), (x - h * .12, h)]), "#000"),
               sunburst(w, h, x, h * .6, "#701519", "#d9622b"))
    return framed(w, h, sunburst(w, h, x, h * .6, "#17385b", "#3a8fa6"), red,
                  figure(*CAST["rourke"], x - h * .56, h - 4, h * .86),
                  figure(*CAST["keller"], x + h * .56, h - 4, h * .86, flip=True),
                  at(x, h * .62, crossed_blades(h * .3)))


def friend(w, h):
    x = w - h * .72
    return framed(w, h, sunburst(w, h, x, h * .7, "#17385b", BLUE),
                  figure(*CAST["belik"], x + h * .26, h - 6, h * .68, flip=True),
                  figure(*CAST["mori"], x - h * .24, h - 6, h * .68))


def shop(w, h):
    x, y = w - h * .52, h * .64
    return framed(w, h, sunburst(w, h, x, y, "#4a3212", AMBER), at(x, y, supply_crate(0, 0, 8), scale=h / 62),
                  *(coin(x + h * u, y + h * v, h * .11) for u, v in ((-.46, .14), (-.29, .1), (.26, .15))))


def versus(w, h):
    """Between the two lists of decks: red takes the left and blue the right, as the lists do."""
    rim, window = chamfer(5, 3, w - 10, h - 13, 16), chamfer(12, 10, w - 24, h - 27, 12)
    cut = [(0, h * .56), (w, h * .36)]
    red = clip(path(outline([(0, 0), (w, 0), *reversed(cut)]), "#000"),
               sunburst(w, h, w * .4, h * .22, "#701519", "#e8752f"),
               figure(*CAST["keller"], w * .4, h * .55, h * .5))
    return (drop(rim, 4) + path(rim, metal(BRASS), INK, 2)
            + clip(path(window, "#000"), sunburst(w, h, w * .62, h * .7, "#12304d", "#3a8fa6"),
                   figure(USA, PLAYER, w * .62, h * .97, h * .5, flip=True), red,
                   line(outline(cut, False), INK, 9), line(outline(cut, False), GOLD, 4), rect(0, 0, w, h, grain()))
            + line(window, INK, 2) + disc(w * .2, h * .52, 42, metal(BRASS), INK, 2) + disc(w * .2, h * .52, 36, INK)
            + at(w * .2, h * .52, crossed_blades(54)))


PICTURES = [
    Picture("bg_pvp", "pvpScreen", STAGE, JPG, backdrop),
    Picture("pvp_cutomize_button", "pvpScreen", (COLUMN, H * .24), ATLAS, profile),
    Picture("pvp_online_button", "pvpScreen", (COLUMN, H * .26), ATLAS, ranked),
    Picture("pvp_splitscreen_button", "pvpScreen", (COLUMN, H * .185), ATLAS, same_device),
    Picture("pvp_friend_button", "pvpScreen", (COLUMN * .6, H * .185), ATLAS, friend),
    Picture("pvp_shop_button", "pvpScreen", (COLUMN * .4, H * .185), ATLAS, shop),
    Picture("pvp_vs_panel", "popups", (340, H * .68), PNG, versus),
]
