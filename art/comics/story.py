"""The twelve comics. The captions are the TID_COMIC texts; data/definitions_on_demand/comicStrips.xml sets the pace."""
from cards import events
from comics import props
from comics.pages import Comic, Panel, flash_picture
from comics.stagecraft import (abbey, bench, cave, day, document, floating, flying, guard_shadow, layer, model, night,
                               overcast, parachutes, person, phosphor, rails, room, setting)
from kit.draw import GERMANY, JAPAN, RUSSIA, USA, at
from models import aircraft, poses, stores, tanks, vehicles, weapons, works
from models.parts import WHITEWASH
from models.soldiers import Uniform, soldier
from scenery import buildings, fire, land, moods, places, plants, sky
from title import moor

GREY, JET_BLACK, DUNE = "#6f7f8a", "#3c4048", "#b8a060"
MARAUDER = Uniform(cloth="#77885c", kit=("pack",))
PARTISAN = Uniform("side cap", "#6c5c48", kit=("coat",))


def _marching():
    return soldier(poses.ADVANCE, MARAUDER, weapons.rifle())


def _watching(weapon):
    return lambda: soldier(poses.CROUCH, PARTISAN, weapon())


def _manor(scene):
    return (moor.mast(scene, 92, 335, 230, .14) + moor.mast(scene, 346, 335, 180, .14)
            + at(215, 322, moor.house(scene), scale=.86))


def _flak(*bursts):
    return lambda scene: "".join(fire.flak(scene, *burst) for burst in bursts)


def _burning_street(y, height, depth):
    return layer(buildings.ruins, y, height, depth, fire.FLAME)


SNOW, RAIN = layer(sky.specks, 110, 2.6, "#ffffff"), layer(sky.rain)

EYES_IN_THE_DARK = Comic(
    Panel(moods.night(USA),
          night(250, 130, 62),
          layer(land.hills, 320, 60, .6),
          _manor,
          layer(land.ground, 338)),
    Panel(moods.night(GERMANY),
          layer(sky.backdrop, 520),
          layer(sky.specks, 40, 1.1),
          phosphor(330, 400, 260),
          layer(sky.searchlight, 330, 420, -112),
          flying(aircraft.flying_fortress, 320, 70, 130, 140, haze=.5),
          layer(fire.smoke, 190, 210, 240, -.7, .2),
          _flak((90, 300, 30), (340, 170, 24), (110, 90, 18)),
          flying(aircraft.flying_fortress, 220, 235, 340, 42, roll=-26, bank=18, paint="#74803c"),
          layer(fire.flash, 178, 205, 36)),
    Panel(moods.dawn(USA),
          day(320, 215),
          layer(land.sea, 245),
          floating(works.battleship, 330, 232, 150, 160, haze=.4),
          floating(props.landing_craft, 330, 305, 130, 140, pitch=14),
          person("hayes", 170, 185, 1.55)),
    palette=moods.desert(USA), place=places.sands, thumbnail=0)

THE_NOTE = Comic(
    Panel(moods.night(USA),
          room(250),
          person("wren", 150, 160, 1.35, mood="stern", eyes=1.25),
          bench,
          model(props.radar_set, 285, 290, 170, -24, pitch=10, lens=3),
          phosphor(255, 295, 170)),
    Panel(moods.ablaze(RUSSIA),
          day(215, 210, 80),
          layer(fire.smoke, 110, 240, 270, .25, .25),
          layer(fire.smoke, 320, 240, 220, .3, .3),
          layer(buildings.works, 262, 150, .55),
          layer(fire.blast, 230, 250, 95),
          _burning_street(275, 105, .18),
          layer(land.sea, 280),
          layer(fire.spout, 340, 335, 80),
          floating(props.landing_craft, 170, 328, 130, -30, pitch=12)),
    Panel(moods.frost(RUSSIA),
          day(120, 150),
          setting(places.city),
          person("orlov", 245, 190, 1.65, True),
          SNOW),
    palette=moods.frost(RUSSIA), place=places.factory, thumbnail=1)

DEEP_CARGO = Comic(
    Panel(moods.night(JAPAN),
          night(215, 165, 96),
          layer(sky.mist, 150, 230, 3),
          layer(land.sea, 255),
          floating(props.submarine, 210, 258, 295, 48, paint=GREY, pitch=6, lens=1)),
    Panel(JAPAN,
          day(130, 210),
          layer(land.hills, 300, 70, .7),
          model(props.radar_station, 225, 215, 260, 135, events.eerie_glow, height=320, pitch=-6),
          layer(plants.palm, 75, 390, 210, 22, .15),
          layer(plants.palm, 370, 390, 180, -20, .2),
          layer(plants.hedge, 372, 60, .25)),
    Panel(moods.tropic(USA),
          day(290, 130),
          setting(places.jungle),
          person("mori", 195, 190, 1.6),
          layer(plants.ferns, 385)),
    palette=moods.tropic(JAPAN), place=places.jungle, thumbnail=0)

THE_PRISONER = Comic(
    Panel(moods.night(GERMANY),
          room(60, barred=True),
          guard_shadow(335, 120, 1.15),
          person("lenz", 225, 195, 1.25, True),
          bench,
          model(props.radar_set, 115, 305, 125, 24, pitch=10, lens=3),
          phosphor(110, 305, 110)),
    Panel(moods.harvest(GERMANY),
          day(250, 140, 80),
          setting(places.steppe, 265),
          model(vehicles.radar_lorry, 105, 215, 105, 40, haze=.45),
          model(tanks.tiger, 340, 250, 130, 55, haze=.3, paint=DUNE),
          model(tanks.tiger, 205, 290, 285, 52, events.dust, paint=DUNE, lens=1.2),
          layer(plants.wheat, 392)),
    Panel(moods.noon(RUSSIA),
          day(300, 110),
          setting(places.airfield, 290),
          flying(aircraft.yak_9, 195, 80, 270, 40, bank=-18, roll=8),
          person("belik", 265, 235, 1.3, True, mood="smile")),
    palette=moods.harvest(RUSSIA), place=places.steppe, thumbnail=1)

VOSS = Comic(
    Panel(moods.ablaze(GERMANY),
          day(110, 150),
          setting(places.factory, 310),
          layer(fire.smoke, 140, 170, 190, .5, .5),
          model(props.locomotive, 175, 245, 260, 125, paint=JET_BLACK, lens=.9),
          person("voss", 295, 200, 1.45, True)),
    Panel(moods.dawn(GERMANY),
          day(215, 130, 95),
          layer(land.peak, 40, 380, 210),
          layer(land.peak, 400, 380, 180),
          phosphor(290, 100, 110),
          model(props.radar_station, 292, 112, 60, 140, standing=False),
          abbey(210, 175),
          layer(plants.tree, 70, 400, 190, .15, .1),
          layer(plants.tree, 365, 400, 150, .15, .1)),
    Panel(moods.storm(USA),
          overcast,
          setting(places.village),
          person("rourke", 205, 190, 1.65),
          RAIN,
          RAIN),
    palette=moods.storm(USA), place=places.mountains, thumbnail=0)

OVER_THE_PEAKS = Comic(
    Panel(moods.frost(USA),
          overcast,
          setting(places.summits, 300),
          flying(aircraft.mitchell, 330, 85, 110, 35, haze=.6),
          flying(aircraft.mitchell, 205, 170, 285, 38, bank=-14, paint="#74803c"),
          layer(sky.cloud, 380, 300, 260, bank=True)),
    Panel(moods.night(JAPAN),
          night(90, 80, 30),
          setting(places.grove),
          model(props.radar_station, 300, 195, 220, 130, events.eerie_glow, height=300),
          person("shirane", 150, 215, 1.35)),
    Panel(moods.tropic(USA),
          day(300, 130),
          setting(places.jungle, 280),
          *(model(_marching, x, y, size, 28, height=size * 1.25, haze=haze, lens=2.5)
              for x, y, size, haze in ((355, 262, 70, .6), (305, 268, 100, .4), (235, 272, 145, .2),
              (140, 270, 220, 0))),
          RAIN,
          layer(plants.ferns, 400)),
    palette=moods.tropic(USA), place=places.grove, thumbnail=0)

BEFORE_DAWN = Comic(
    Panel(moods.night(USA),
          room(65),
          person("wren", 280, 165, 1.35, True),
          bench,
          model(stores.cipher_machine, 145, 300, 175, 50, pitch=22, lens=3)),
    Panel(moods.dawn(GERMANY),
          day(330, 255, 45),
          layer(land.sea, 270),
          *(floating(works.battleship, x, y, 60, 160, haze=.6) for x, y in ((300, 272), (365, 282), (325, 298))),
          model(props.radar_station, 222, 222, 60, 30, haze=.4, standing=False),
          layer(land.cliff, 400, 400, 170, .5),
          model(props.radar_station, 130, 140, 110, 35, events.eerie_glow, standing=False),
          layer(land.cliff, 290, 420, 215, .25)),
    Panel(moods.night(USA),
          night(270, 150, 80),
          setting(places.bocage, 365),
          flying(aircraft.mitchell, 130, 65, 150, 150, pitch=-14, haze=.3),
          parachutes((350, 70, 14), (80, 190, 18), (345, 260, 20), (110, 290, 13), (290, 130, 28), (250, 270, 17)),
          flying(props.paratrooper, 175, 225, 200, 50, pitch=-8, roll=-8, height=260, lens=3)),
    palette=moods.storm(USA), place=places.beach, thumbnail=2)

THE_CONVOY = Comic(
    Panel(moods.dawn(GERMANY),
          day(300, 150),
          setting(places.forest, 285),
          model(props.covered_lorry, 350, 272, 70, 125, haze=.55),
          model(vehicles.radar_lorry, 295, 250, 125, 125, haze=.3),
          model(props.covered_lorry, 165, 285, 230, 128)),
    Panel(moods.night(RUSSIA),
          night(290, 110),
          setting(places.birchwood, 290),
          rails,
          model(_watching(weapons.rifle), 290, 285, 130, 150, haze=.2, lens=2.5),
          model(_watching(weapons.ppsh), 150, 265, 215, 30, lens=2.5),
          layer(plants.verge, 385)),
    Panel(RUSSIA,
          day(290, 150, 85),
          setting(places.steppe, 280),
          model(tanks.t_34, 350, 262, 100, 50, haze=.4),
          model(tanks.t_34, 295, 305, 190, 48, events.dust),
          person("orlov", 145, 195, 1.4, mood="smile")),
    palette=moods.harvest(RUSSIA), place=places.birchwood, thumbnail=1)

THE_LETTER = Comic(
    Panel(moods.dawn(USA),
          day(215, 215, 95),
          layer(land.sea, 250),
          *(floating(works.battleship, x, y, 110, 35, haze=.5, paint=GREY) for x, y in ((95, 242), (350, 246))),
          floating(works.battleship, 215, 272, 320, 42, paint=GREY, lens=1.1),
          *(flying(aircraft.wildcat, x, y, 62, 40, haze=.3) for x, y in ((110, 80), (175, 55), (330, 100)))),
    Panel(JAPAN,
          day(140, 130),
          setting(places.airfield, 300),
          flying(aircraft.zero, 245, 110, 235, 135, bank=-16, paint="#4c7058"),
          person("hoshino", 165, 230, 1.35)),
    Panel(moods.night(USA),
          night(320, 90, 40),
          setting(places.islands),
          person("mori", 170, 175, 1.5, eyes=.7),
          document(305, 285, 12)),
    palette=moods.dawn(JAPAN), place=places.islands, thumbnail=0)

FOG = Comic(
    Panel(moods.frost(USA),
          layer(sky.backdrop, 300),
          layer(sky.sun, 230, 140, 44),
          layer(plants.pines, 270, 170, .85),
          layer(sky.mist, 150, 260, 8),
          setting(places.forest, 320),
          model(vehicles.jeep, 230, 325, 130, 140, haze=.25),
          layer(sky.mist, 230, 350, 7),
          SNOW),
    Panel(moods.winter(moods.night(GERMANY)),
          layer(sky.backdrop, 330),
          phosphor(215, 190, 280),
          setting(places.forest, 300),
          model(vehicles.radar_lorry, 120, 205, 150, 50, events.eerie_glow, haze=.3),
          model(tanks.king_tiger, 212, 290, 290, 54, paint=WHITEWASH, lens=1.2),
          phosphor(205, 215, 50),
          SNOW),
    Panel(moods.frost(USA),
          overcast,
          setting(places.forest),
          person("hayes", 240, 190, 1.7, True, mood="stern"),
          SNOW),
    palette=moods.frost(GERMANY), place=places.forest, thumbnail=1)

THE_ORDER = Comic(
    Panel(moods.ablaze(GERMANY),
          layer(sky.backdrop, 300),
          layer(sky.searchlight, 90, 330, -70),
          layer(sky.searchlight, 350, 330, -108),
          layer(fire.smoke, 300, 280, 300, -.2, .25),
          flying(aircraft.pe_2, 130, 80, 110, 40, haze=.3),
          _burning_street(310, 190, .5),
          layer(fire.blast, 170, 320, 140),
          _burning_street(385, 150, .1),
          layer(sky.specks, 50, 2, fire.FLAME)),
    Panel(moods.ablaze(GERMANY),
          room(250, barred=True),
          person("lenz", 320, 205, .85, True),
          person("voss", 155, 170, 1.5),
          document(270, 315, 10, stamped=True)),
    Panel(moods.dawn(RUSSIA),
          day(215, 120),
          layer(buildings.ruins, 250, 110, .7),
          layer(land.sea, 255),
          layer(buildings.bridge, 270, 110, .45),
          person("rourke", 315, 215, 1.15, True, mood="stern"),
          person("orlov", 130, 205, 1.25)),
    palette=moods.ablaze(GERMANY), place=places.city, thumbnail=2)

DAYLIGHT = Comic(
    Panel(moods.noon(USA),
          day(215, 160, 120),
          layer(buildings.ruins, 350, 170, .75),
          layer(plants.tree, 345, 380, 170, .4),
          person("lenz", 205, 195, 1.6, mood="smile")),
    Panel(moods.dawn(JAPAN),
          day(290, 235, 50),
          layer(land.sea, 255),
          floating(works.battleship, 320, 262, 80, 160, haze=.5),
          model(props.radar_station, 190, 225, 170, 30, events.eerie_glow, height=270, standing=False),
          cave),
    Panel(moods.dawn(USA),
          day(295, 235, 90),
          layer(land.sea, 270),
          floating(works.battleship, 330, 275, 110, 20, haze=.4),
          person("hayes", 165, 190, 1.55, mood="smile")),
    palette=moods.dawn(JAPAN), place=places.volcano, thumbnail=2)

COMICS = (EYES_IN_THE_DARK, THE_NOTE, DEEP_CARGO, THE_PRISONER, VOSS, OVER_THE_PEAKS, BEFORE_DAWN,
          THE_CONVOY, THE_LETTER, FOG, THE_ORDER, DAYLIGHT)

PICTURES = [flash_picture(), *(picture for number, comic in enumerate(COMICS, 1) for picture in comic.pictures(number))]
