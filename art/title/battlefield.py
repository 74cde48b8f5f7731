"""The title screen: two armies meet at sunrise. The logo takes the middle of the sky, the Play button the foot."""
from dataclasses import replace

from catalogue import JPG, STAGE, Picture
from kit.draw import GERMANY, USA, Palette, cover, disc, fade, glow, mix, outline, path, polar
from models import aircraft, poses, tanks, weapons
from models.soldiers import Uniform, soldier
from scenery import buildings, fire, land, plants, sky
from scenery.scene import Scene
from solid.shot import Shot

SUNRISE = Palette(ink="#161521", high="#143a58", mid="#b5533a", low="#f9b64e", sun="#fff0c2", earth="#a8763e",
                  paint=USA.paint, cloth=USA.cloth, frame=USA.frame, mark=USA.mark)
ENEMY = replace(SUNRISE, paint=GERMANY.paint)
HORIZON = 560


def _shafts(scene, x, y):
    """Uneven shafts of light that die away, as through smoke."""
    light, svg = scene.palette.sun, ""
    for angle in range(188, 352, 7):
        start, reach = angle + scene.between(-3, 3), scene.between(380, 720)
        ends = [polar(reach, a, x, y) for a in (start, start + scene.between(1.5, 9))]
        svg += path(outline([(x, y), *ends]), fade((light, .3), (light, 0), along=(x, y, *ends[0]), absolute=True))
    return svg


def _heavens(scene):
    dawn = fade("#0f2c48", "#1f5570", "#a8604a", "#f08c38", "#ffe09a", along=(0, -20, 0, HORIZON), absolute=True)
    return [scene.cover(dawn), _shafts(scene, 640, 500), sky.sun(scene, 640, 500, 125),
            sky.cloud(scene, 150, 400, 360), sky.cloud(scene, 400, 465, 220), sky.cloud(scene, 900, 450, 240, -1),
            fire.smoke(scene, 1130, HORIZON, 470, .3, .38, -1), fire.smoke(scene, 70, HORIZON, 260, -.3, .5)]


def _flying(scene, shot, palette, haze=0):
    trails = [fire.streak(scene.palette.sun, shot.locate(tip), shot.locate((tip[0] - 13, *tip[1:])), shot.width / 110)
              for tip, in shot.markers("wingtip")]
    discs = [path(outline(shot.locate((hub[0], *polar(rim[1] - hub[1], a, *hub[1:]))) for a in range(0, 360, 12)),
                  palette.sun, palette.sun, opacity=.25) for hub, rim, _ in shot.markers("propeller")]
    return "".join(trails) + shot.draw(palette, haze) + "".join(discs)


def _air_battle(scene):
    fighter, enemy = aircraft.mustang(), aircraft.bf_109()
    return [fire.flak(scene, 985, 345, 20), fire.flak(scene, 1190, 90, 24),
            _flying(scene, Shot(fighter, 185, 255, 100, yaw=48, pitch=14, bank=24, roll=4), SUNRISE, .3),
            _flying(scene, Shot(fighter, 222, 102, 205, yaw=56, pitch=18, bank=26, roll=-2, lens=1.1), SUNRISE),
            _flying(scene, Shot(enemy, 1070, 165, 180, yaw=126, pitch=18, bank=-28, roll=6, sun=-1), ENEMY, .1)]


def _distance(scene):
    rifleman = soldier(poses.CHARGE, Uniform(), weapons.rifle(.3))
    charge = [Shot(rifleman, x, y, width, yaw=12, pitch=0).silhouette(scene.palette.distant(.2), 1)
              for x, y, width in ((590, 548, 44), (640, 546, 52), (700, 549, 42))]
    return [buildings.ruins(scene, HORIZON, 95, .8), buildings.landmark(scene, "church", 770, HORIZON, 150, .66),
            land.hills(scene, HORIZON + 8, 22, .5), fire.blast(scene, 850, HORIZON + 8, 135),
            land.ground(scene, HORIZON + 6), *charge,
            disc(640, 590, 420, glow((fire.GLARE, .5), (fire.FLAME, 0)), squash=.2)]


def _armour(scene):
    shade = SUNRISE.tones(SUNRISE.earth)[0]
    tiger = Shot(tanks.tiger(), 985, 545, 400, yaw=128, pitch=2, roll=-2, lens=1.3, sun=-1)
    sherman = Shot(tanks.sherman(), 345, 545, 490, yaw=50, pitch=1, roll=4, lens=1.15)
    (muzzle, _), *_ = sherman.markers("muzzle")
    return [fire.dust(scene, 1300, 1080, 600, 55), tiger.shadow(shade), tiger.draw(ENEMY, .06),
            fire.dust(scene, -20, 220, 650, 85), sherman.shadow(shade),
            fire.flash(scene, *sherman.locate(muzzle), 64, -16), sherman.draw(SUNRISE)]


def _foreground(scene):
    return [buildings.hedgehog(scene, 1120, 770, 130, .04), buildings.wire(scene, 752), plants.verge(scene, 765),
            sky.specks(scene, 26, 2, mix(fire.FLAME, fire.GLARE, .5))]


def battlefield(w, h):
    scene = Scene(SUNRISE, 7, 1280, 800)
    layers = [svg for part in (_heavens, _air_battle, _distance, _armour, _foreground) for svg in part(scene)]
    return cover(w, h, scene.width, scene.height, *layers, scene.finish())


PICTURES = [Picture("bg_menu", "menuScreen", STAGE, JPG, battlefield)]
