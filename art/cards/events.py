"""What is happening in a picture. Each event takes the scene and the subject's shot."""
import math

from cards.staging import Layers
from kit.draw import at, disc, glow, line, mix, path
from scenery import fire, land, plants, sky
from solid.vectors import add, between

PHOSPHOR = "#6dff9a"


def _muzzles(shot):
    """Each muzzle's place in the picture and its aim in degrees."""
    for mouth, ahead in shot.markers("muzzle"):
        (x, y), (u, v) = shot.locate(mouth), shot.locate(between(mouth, ahead, .2))
        yield x, y, math.degrees(math.atan2(v - y, u - x))


def _ahead(x, y, aim, distance):
    return x + distance * math.cos(math.radians(aim)), y + distance * math.sin(math.radians(aim))


def _tail(shot):
    """The side of the picture that the subject is leaving."""
    return 180 - shot.sun * 190


def _foot(shot):
    return shot.y + shot.height / 2


def firing(scene, shot):
    return Layers(behind="".join(fire.flash(scene, *_ahead(x, y, aim, 12), 42, aim)
                                 for x, y, aim in _muzzles(shot)))


def shooting(scene, shot):
    """Small flashes and tracers."""
    return Layers(before="".join(
        fire.streak(fire.GLARE, _ahead(x, y, aim, 150), _ahead(x, y, aim, 20), 2.5)
        + fire.flash(scene, *_ahead(x, y, aim, 7), 19, aim) for x, y, aim in _muzzles(shot)))


def flaming(scene, shot):
    x, y, aim = next(_muzzles(shot))
    return Layers(before=fire.jet(scene, (x, y), _ahead(x, y, aim - 30, 125), 52))


def salvo(scene, shot):
    x, y, aim = next(_muzzles(shot))
    rockets = ""
    for lead, offset in ((34, 0), (70, -38), (22, -74), (85, -112), (60, 30)):
        head = _ahead(*_ahead(x, y, aim + 90 * shot.sun, offset), aim, lead)
        rockets += (fire.streak(fire.FLAME, head, _ahead(*head, aim, -240), 11)
                    + fire.streak(fire.GLARE, head, _ahead(*head, aim, -150), 4)
                    + fire.flash(scene, *head, 15, aim + 180)
                    + at(*head, path("M0,-3.5h22l9,3.5l-9,3.5h-22Z", scene.palette.ink), turn=aim))
    backblast = fire.dust(scene, _tail(shot), 180, _foot(shot) - 60, 85, fire.FLAME)
    return Layers(behind=backblast + rockets)


def dust(scene, shot):
    tail = _tail(shot)
    return Layers(behind=fire.dust(scene, tail, tail + shot.sun * 170, _foot(shot) - 50, 68),
                  before=fire.dust(scene, tail, tail + shot.sun * 115, _foot(shot) + 4, 40))


def speed(scene, shot):
    def streak():
        x, y = 180 - shot.sun * scene.between(-40, 90), scene.between(.1, .9) * shot.height
        y += _foot(shot) - shot.height - 30
        return fire.streak(scene.palette.sun, (x, y), (x - shot.sun * 220, y + 18), 3)
    return Layers(behind="".join(streak() for _ in range(10)))


def shellburst(scene, shot):
    return Layers(behind=fire.blast(scene, 180 - shot.sun * 105, min(365, _foot(shot) - 55), 175))


def near_miss(scene, shot):
    return Layers(behind=fire.blast(scene, 180 + shot.sun * 110, min(375, _foot(shot) - 55), 135))


def surf(scene, shot):
    """The subject stands in the sea."""
    p, y = scene.palette, min(418, _foot(shot) - 12)
    foam = [(x, y + scene.between(-7, 9), scene.between(8, 19)) for x in scene.scatter(30)]
    water = mix(p.mid, "#1f7f96", .6)
    return Layers(behind=fire.spout(scene, 180 - shot.sun * 125, y - 55, 190),
                  before=land.sea(scene, y)
                  + sky.billow(foam, mix(water, p.sun, .4), mix(water, p.sun, .8), "#ffffff"))


def snowfall(scene, _):
    return Layers(before=sky.specks(scene, 80, 2.2, "#ffffff"))


def sparks(scene, _):
    return Layers(before=sky.specks(scene, 36, 1.8, fire.FLAME))


def rain(scene, _):
    return Layers(before=sky.rain(scene))


def lightning(scene, _):
    bolt = "M70,0L96,70L72,84L112,160L94,172L128,290M96,70l34,22l6,40"
    return Layers(far=line(bolt, scene.palette.sun, 12, opacity=.25) + line(bolt, "#ffffff", 3))


def blossom(scene, _):
    crowns = "".join(plants.tree(scene, x, 330, 300, .3, .3, "#e88ca4") for x in (-5, 365))
    return Layers(far=crowns, before=sky.specks(scene, 40, 3, "#ffc8d4"))


def tall_grass(scene, _):
    return Layers(before=at(0, -330, plants.verge(scene, 445), scale=1.75))


def parachutes(scene, _):
    p = scene.palette
    return Layers(far="".join(
        sky.parachute(x, y, radius, mix(p.sun, p.low, .3), p.distant(.4))
        for x, y, radius in ((66, 120, 36), (292, 160, 28), (120, 75, 17), (52, 235, 18),
                             (248, 82, 15), (318, 255, 14))))


def searchlights(scene, _):
    return Layers(far="".join(sky.searchlight(scene, x, 380, angle)
                              for x, angle in ((30, -70), (330, -114), (250, -82))))


def flak(scene, _):
    return Layers(behind="".join(fire.flak(scene, *burst)
                                 for burst in ((64, 105, 30), (300, 300, 26), (285, 118, 17))))


def eerie_glow(scene, shot):
    x, y, _ = next(_muzzles(shot))
    waves = "".join(disc(x, y, radius, None, PHOSPHOR, 3, opacity=1 - radius / 230)
                    for radius in range(40, 220, 34))
    return Layers(behind=disc(x, y, 200, glow((PHOSPHOR, .7), (PHOSPHOR, 0))) + waves)


def contrails(scene, shot):
    sources = [points[0] for name in ("exhaust", "wingtip") for points in shot.markers(name)]
    hubs = [points[0] for points in shot.markers("propeller")]
    trails = [(point, 4) for point in sources] + [(hub, 9) for hub in hubs if len(hubs) > 1]
    return Layers(behind="".join(
        fire.streak("#ffffff", shot.locate(point), shot.locate(add(point, (-30, 0, 0))), width)
        for point, width in trails))


def wingmen(scene, shot):
    """Two more of the same, far off."""
    p = scene.palette
    return Layers(far="".join(
        at(180 - shot.sun * x - shot.x * size, y - shot.y * size,
           shot.silhouette(p.distant(depth), 2), scale=size)
        for x, y, size, depth in ((95, 95, .3, .3), (-10, 92, .17, .42))))


def comrades(scene, shot):
    """Others of the same, in silhouette on the skyline."""
    ghost = shot.silhouette(scene.palette.distant(.3), 2)
    return Layers(behind="".join(at(x - shot.x * size, 372 - _foot(shot) * size, ghost, scale=size)
                                 for x, size in ((58, .34), (305, .28))))
