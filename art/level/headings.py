"""The strips of scenery across the top of the level popups. Their middle is kept quiet for the title."""
from catalogue import PNG, Picture
from kit.draw import BRASS, GERMANY, INK, USA, clip, cover, disc, glow, rect
from kit.ui import metal
from level.sizes import END_WIDTH, HEIGHT, INSET, START_WIDTH
from models import aircraft, poses, tanks, weapons
from models.soldiers import Uniform, soldier
from scenery import buildings, fire, land, moods, sky
from scenery.scene import Scene
from solid.shot import Shot

WIDTH, TALL, HORIZON = 1100, 220, 168


def _advance(scene):
    palette = scene.palette
    tank = Shot(tanks.sherman(), 185, 118, 270, yaw=48, pitch=2, roll=2)
    return [sky.rays(scene, 550, 175), sky.sun(scene, 550, 175, 70), sky.cloud(scene, 760, 130, 220, -1),
            buildings.ruins(scene, HORIZON, 50, .8), land.hills(scene, HORIZON + 6, 14, .5),
            fire.smoke(scene, 1030, HORIZON, 170, .3, .4, -1), land.ground(scene, HORIZON + 4),
            tank.shadow(palette.tones(palette.earth)[0]), tank.draw(palette),
            Shot(aircraft.mustang(), 915, 92, 240, yaw=126, pitch=16, bank=-24, sun=-1).draw(palette)]


def _night_watch(scene):
    return [sky.specks(scene, 60, 1.1), *(sky.searchlight(scene, x, HORIZON, angle) for x, angle in ((300, -112), (800, -68))),
            buildings.ruins(scene, HORIZON + 14, 55, .7), land.hills(scene, HORIZON + 22, 14, .4),
            land.ground(scene, HORIZON + 24)]


def _triumph(scene):
    palette = scene.palette
    tank = Shot(tanks.sherman(), 920, 122, 260, yaw=130, pitch=2, sun=-1)
    flight = [Shot(aircraft.mustang(), x, y, width, yaw=50, pitch=14, bank=20, roll=8).draw(palette, haze)
              for x, y, width, haze in ((320, 62, 100, .35), (165, 98, 225, 0))]
    return [sky.rays(scene, 550, 190), sky.sun(scene, 550, 190, 90), sky.cloud(scene, 760, 150, 200, -1),
            land.hills(scene, HORIZON + 10, 26, .7), land.ground(scene, HORIZON + 12), *flight,
            tank.shadow(palette.tones(palette.earth)[0]), tank.draw(palette)]


def _rout(scene):
    palette = scene.palette
    wreck = Shot(tanks.sherman(), 190, 140, 240, yaw=40, pitch=4, roll=-9)
    enemy = soldier(poses.CHARGE, Uniform(), weapons.rifle(.3))
    return [buildings.ruins(scene, HORIZON, 85, .7), fire.smoke(scene, 960, HORIZON, 200, .3, .4, -1),
            land.ground(scene, HORIZON + 4), fire.smoke(scene, 170, 130, 170), fire.blast(scene, 165, 125, 75),
            wreck.draw(palette, .15), buildings.hedgehog(scene, 1010, 210, 90, .04),
            *(Shot(enemy, x, y, width, yaw=168, pitch=0).silhouette(palette.ink, 1)
              for x, y, width in ((815, 146, 62), (895, 142, 80))),
            sky.specks(scene, 30, 2, fire.FLAME)]


def heading(palette, layers):
    def draw(w, h):
        scene = Scene(palette, layers.__name__, WIDTH, TALL)
        picture = cover(w, h, WIDTH, TALL, sky.backdrop(scene, HORIZON + 24), *layers(scene), scene.finish())
        shade = disc(w / 2, h / 2, w * .27, glow((INK, .72), (INK, .5), (INK, 0)), squash=h / (w * .27))
        return (clip(rect(2, 2, w - 4, h - 4, "#fff", r=6), picture, shade)
                + rect(2.5, 2.5, w - 5, h - 5, None, INK, 5, r=6) + rect(2.5, 2.5, w - 5, h - 5, None, metal(BRASS), 2.6, r=6))
    return draw


START = (START_WIDTH - 2 * INSET, HEIGHT * .266 - INSET)
END = (END_WIDTH - 2 * INSET, HEIGHT * .254 - INSET)

PICTURES = [
    Picture("bg_level_start_art", "popups", START, PNG, heading(moods.dawn(USA), _advance)),
    Picture("repeat_level", "popups", START, PNG, heading(moods.night(USA), _night_watch)),
    Picture("bg_level_victory", "popups", END, PNG, heading(moods.poster(USA), _triumph)),
    Picture("bg_level_defeat", "popups", END, PNG, heading(moods.ablaze(GERMANY), _rout)),
]
