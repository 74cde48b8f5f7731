"""Whole settings. Each takes a scene and its horizon, and gives what stands behind and in front
of the subject; the sky is painted first by the caller."""
from typing import NamedTuple

from scenery import buildings, fire, land, plants, sky


class Setting(NamedTuple):
    distance: list  # beyond the horizon
    floor: str
    foreground: str = ""


def _foot(scene):
    return scene.height - 34


def _on_land(scene, y, distance, foreground=plants.verge):
    return Setting(distance, land.ground(scene, y, scene.between(-5, 5)),
                   foreground(scene, _foot(scene)))


def _edge(scene):
    """A place near the left or the right side, clear of the subject."""
    return scene.width * scene.rng.choice((.13, .85))


def _entanglement(scene, y):
    return buildings.wire(scene, y - 14) + plants.verge(scene, y)


def bocage(scene, y):
    return _on_land(scene, y, [
        land.hills(scene, y - 10, 55, .78),
        buildings.landmark(scene, "church", _edge(scene), y - 20, 135, .6),
        *(plants.tree(scene, x, y, scene.between(70, 110), .52) for x in scene.scatter(3)),
        plants.hedge(scene, y + 6, 30, .4)])


def avenue(scene, y):
    poplars = [plants.tree(scene, 18 + scene.width * (1 - .72 ** i), y + 8, 250 * .76 ** i,
                           .36 + i * .06, .1) for i in range(6, -1, -1)]
    return _on_land(scene, y, [land.hills(scene, y, 45, .75), *poplars])


def steppe(scene, y):
    return _on_land(scene, y, [
        land.hills(scene, y, 22, .72),
        buildings.landmark(scene, "windmill", scene.width * .86, y - 6, 110, .55),
        buildings.telegraph(scene, y, .35)], plants.wheat)


def village(scene, y):
    spire = {"red star": "domes", "roundel": "pagoda"}.get(scene.palette.mark, "church")
    return _on_land(scene, y, [
        land.hills(scene, y - 20, 50, .8),
        buildings.landmark(scene, spire, _edge(scene), y - 20, 175, .62),
        buildings.cottages(scene, y, 80, .5)])


def city(scene, y):
    return _on_land(scene, y, [
        fire.smoke(scene, _edge(scene), y - 30, 260, -.1, .45),
        buildings.ruins(scene, y - 8, 175, .72), buildings.ruins(scene, y, 100, .45)], plants.rocks)


def factory(scene, y):
    return _on_land(scene, y,
                    [fire.smoke(scene, _edge(scene), y - 60, 230, .15, .55),
                     buildings.works(scene, y - 14, 220, .72), buildings.works(scene, y, 150, .45)],
                    plants.rocks)


def crossing(scene, y):
    return _on_land(scene, y, [land.hills(scene, y - 10, 70, .8),
                               buildings.bridge(scene, y, 150, .42)])


def forest(scene, y):
    return _on_land(scene, y, [
        plants.pines(scene, y - 15, 130, .74), plants.pines(scene, y + 5, 95, .52),
        plants.pines(scene, y + 14, 250, .3, (-20, 40), 3),
        plants.pines(scene, y + 14, 200, .34, (scene.width - 30, scene.width + 20), 2)])


def birchwood(scene, y):
    return _on_land(scene, y, [plants.hedge(scene, y - 10, 70, .76), plants.birches(scene, y, .75),
                               plants.birches(scene, y, .4, 4)])


def mountains(scene, y):
    peaks = [land.peak(scene, x, y + 10, scene.between(150, 230), .66, .95)
             for x in scene.scatter(scene.many(3))]
    return _on_land(scene, y, [*peaks, plants.pines(scene, y + 8, 55, .42)], plants.rocks)


def cliffs(scene, y):
    return _on_land(scene, y, [land.sea(scene, y - 30), land.cliff(scene, 250, y, 190, .68),
                               land.cliff(scene, 130, y + 10, 310, .4)], plants.rocks)


def front_line(scene, y):
    return _on_land(scene, y, [
        fire.smoke(scene, scene.width * .1, y, 270, .1, .5),
        fire.smoke(scene, scene.width * .9, y, 150, .2, .65),
        land.hills(scene, y, 30, .5)], _entanglement)


def trench(scene, y):
    return front_line(scene, y)._replace(foreground=buildings.sandbags(scene, _foot(scene) - 34))


def sands(scene, y):
    return _on_land(scene, y, [
        buildings.landmark(scene, "minaret", _edge(scene), y - 25, 120, .68),
        plants.palm(scene, _edge(scene), y, 130, 10, .55), land.dunes(scene, y)], plants.rocks)


def jungle(scene, y):
    return _on_land(scene, y, [
        land.hills(scene, y - 20, 90, .76),
        plants.palm(scene, scene.width * .9, y + 10, y * .72, -24, .36),
        plants.palm(scene, scene.width * .06, y + 10, y * .58, 22, .5),
        plants.hedge(scene, y + 6, 44, .42)], plants.ferns)


def grove(scene, y):
    return _on_land(scene, y, [plants.bamboo(scene, y, .74), plants.hedge(scene, y, 30, .6),
                               plants.bamboo(scene, y, .4, 4)], plants.ferns)


def volcano(scene, y):
    return _on_land(scene, y, [
        land.peak(scene, scene.width * scene.between(.25, .75), y, 190),
        sky.mist(scene, y - 70, y - 10, 3),
        plants.tree(scene, _edge(scene), y + 5, 150, .3, blossom="#e88ca4")])


def beach(scene, y):
    shore = Setting([land.sea(scene, y - 42),
                     buildings.landmark(scene, "warship", _edge(scene), y - 41, 58, .55)],
                    land.ground(scene, y, 4) + buildings.hedgehog(scene, 34, y + 14, 55, .35))
    return shore._replace(foreground=plants.rocks(scene, _foot(scene))
                          + buildings.hedgehog(scene, scene.width - 20, _foot(scene), 90, 0))


def airfield(scene, y):
    return _on_land(scene, y, [
        land.hills(scene, y, 30, .78), buildings.landmark(scene, "hangar", 60, y, 130, .55),
        buildings.landmark(scene, "tower", scene.width - 40, y, 150, .45)])


def open_sea(scene, y):
    return Setting([buildings.landmark(scene, "warship", x, y, scene.between(30, 52), .55)
                    for x in scene.scatter(scene.many(2))], land.sea(scene, y))


def islands(scene, y):
    return Setting([land.hills(scene, y + 12, 70, .7),
                    plants.palm(scene, scene.width * .86, y, 70, -8, .5),
                    plants.palm(scene, scene.width * .93, y, 52, 8, .5)], land.sea(scene, y))


def cloudtops(scene, y):
    banks = [sky.cloud(scene, x, y + drop + scene.between(-15, 15), 290, bank=True)
             for drop in (20, 100) for x in scene.scatter(scene.many(2))]
    return Setting([], "".join(banks))


def farmland(scene, y):
    """Seen from the air."""
    return Setting([land.hills(scene, y, 26, .85)],
                   land.patchwork(scene, y) + sky.cloud(scene, _edge(scene), y + 70, 170))


def summits(scene, y):
    """Seen from the air."""
    peaks = [land.peak(scene, x, scene.height + 20 - lift, scene.between(.8, 1.1) * tall, depth,
                       1.1)
             for lift, tall, depth in ((20, scene.height - y + 30, .75), (0, scene.height - y, .4))
             for x in scene.scatter(scene.many(3))]
    return Setting([land.hills(scene, y + 50, 30, .9)], "".join(peaks))


def blitz(scene, y):
    """A burning town under searchlights, seen from the air."""
    beams = [sky.searchlight(scene, x, y + 70, scene.between(-115, -65))
             for x in scene.scatter(scene.many(3))]
    return Setting([*beams, buildings.ruins(scene, y + 60, 80, .45)],
                   fire.blast(scene, _edge(scene), y + 70, 90)
                   + buildings.ruins(scene, scene.height - 15, 85, .08, fire.FLAME))
