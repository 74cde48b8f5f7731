"""Russia's units."""
from dataclasses import replace

from cards import events as event
from cards.staging import Camera, Deck, Prop, figure, flight
from kit.draw import RUSSIA
from models import aircraft, artillery, gear, poses, tanks, vehicles, weapons
from models.parts import LEATHER, RUBBER, WHITEWASH
from models.soldiers import Uniform, banner, soldier
from people.person import AUBURN, BLOND, FAIR, Person
from scenery import moods, places
from solid.shapes import Camouflage, move

GREEN = "#6c8a44"
SNOW = Camouflage(WHITEWASH, ("#62793f",), .07)
SUMMER = Camouflage(GREEN, ("#34402c", "#a08c58"), .12)
GREYS = Camouflage("#9cacb8", ("#566470",), .14)

LINE = Uniform(boots=RUBBER, straps=LEATHER, kit=("roll",))
GREATCOAT = replace(LINE, cloth="#948670", kit=("coat", "pack"))
WHITES = Uniform("hood", WHITEWASH, boots="#8d8378", straps=LEATHER)
SNIPER = replace(LINE, hat="side cap", skin=FAIR, hair=AUBURN, kit=("long hair",),
                 cloth=Camouflage("#8a9458", ("#4c4030",), .1))


def _maxim_team():
    return move(soldier(poses.CREW, LINE), -.95) + artillery.maxim()


def _standard_bearer():
    return soldier(poses.RALLY, GREATCOAT) + banner((.26, .85, -.02), (.53, 2.35, -.32), "#dc3322")


deck = Deck(RUSSIA)
PICTURES = [
    *deck.ground("conscripts",
                 lambda: soldier(poses.CHARGE, replace(GREATCOAT, hat="side cap", hair=BLOND),
                                 weapons.rifle(.3)),
                 figure(yaw=42), moods.poster, places.front_line, event.comrades),
    *deck.close_up("strelki",
                   Person("fur", jaw=4, nose=.92, broad=1.05, mood="calm", extras=("moustache",)),
                   moods.frost, places.village,
                   Prop(lambda: weapons.rifle(.3), x=62, y=280, height=440, tilt=95)),
    *deck.ground("maxim_team", _maxim_team,
                 Camera(yaw=132, pitch=5, roll=-4, width=325, lens=1.5, foot=400, inset=16),
                 moods.harvest, places.steppe, event.shooting),
    *deck.close_up("sanitarka", Person("side cap", FAIR, BLOND, "braid", mood="calm"), moods.dawn,
                   places.birchwood,
                   Prop(gear.first_aid_kit, x=200, y=378, height=135, tilt=6, in_front=True)),
    *deck.ground("zis_3", artillery.zis_3,
                 Camera(yaw=50, pitch=4, roll=3, width=335, inset=22, lens=1.4), moods.winter,
                 places.forest, event.firing, event.snowfall),
    *deck.ground("partisans",
                 lambda: soldier(poses.PORT_ARMS,
                                 Uniform("fur", "#7a5a3c", "#55504c", hair="#8a7a68",
                                         kit=("beard", "grenades")),
                                 weapons.ppsh()),
                 figure(yaw=46, height=480, foot=555), moods.tropic, places.forest),
    *deck.ground("ptrd_team", lambda: soldier(poses.PRONE, LINE, weapons.anti_tank_rifle()),
                 Camera(yaw=122, pitch=20, roll=-24, width=385, lens=2.6, foot=395), moods.frost,
                 places.forest, event.snowfall),
    *deck.ground("commissar",
                 lambda: soldier(
                     poses.URGE, replace(LINE, hat="peaked", trousers="#34446c", kit=()),
                     weapons.pistol()),
                 figure(yaw=40, pitch=-5, height=500, foot=570), moods.ablaze, places.trench),
    *deck.ground("ski_troops",
                 lambda: soldier(poses.ADVANCE, WHITES, weapons.ppsh()) + vehicles.skis(),
                 figure(yaw=134, roll=9, foot=440, width=350), moods.frost, places.mountains,
                 event.dust, event.snowfall),
    *deck.ground("soviet_sniper", lambda: soldier(poses.KNEEL, SNIPER, weapons.rifle(scope=True)),
                 figure(yaw=40, foot=445, width=345), moods.dawn, places.city),
    *deck.ground("guards_infantry",
                 lambda: soldier(poses.HIP_FIRE, replace(LINE, kit=("cape",)), weapons.ppsh()),
                 figure(yaw=140, inset=20, height=420, foot=495), moods.poster, places.factory,
                 event.shooting),
    *deck.ground("standard_bearer", _standard_bearer,
                 figure(yaw=24, pitch=-6, height=410, foot=465), moods.harvest, places.city,
                 event.sparks),

    *deck.ground("t_26", tanks.t_26, Camera(yaw=128, pitch=5, roll=-3, width=305), moods.noon,
                 places.birchwood, paint=GREEN),
    *deck.ground("bt_7", tanks.bt_7, Camera(yaw=40, pitch=0, roll=20, width=320), moods.harvest,
                 places.steppe, event.dust, event.speed, paint=GREEN),
    *deck.ground("t_34", tanks.t_34, Camera(yaw=50, pitch=5, roll=12, width=335, inset=10),
                 moods.winter, places.forest, event.firing, event.dust, event.snowfall,
                 paint=GREEN),
    *deck.ground("su_76", tanks.su_76, Camera(yaw=134, pitch=7, roll=-4, width=335), moods.dawn,
                 places.village, paint=SUMMER),
    *deck.ground("aa_truck", vehicles.anti_aircraft_lorry, Camera(yaw=42, pitch=4, width=315),
                 moods.storm, places.airfield, event.shooting, paint=GREEN),
    *deck.ground("kv_1", tanks.kv_1, Camera(yaw=124, pitch=1, roll=-4, width=335, lens=1.1),
                 moods.frost, places.factory, event.snowfall, paint=SNOW),
    *deck.ground("katyusha", vehicles.katyusha,
                 Camera(yaw=38, pitch=3, width=315, inset=14, foot=395), moods.night, places.steppe,
                 event.salvo, paint=GREEN),
    *deck.ground("su_100", tanks.su_100, Camera(yaw=122, pitch=4, roll=-9, width=385),
                 moods.harvest, places.avenue, event.dust, paint=GREEN),
    *deck.ground("is_2", tanks.is_2, Camera(yaw=56, pitch=1, roll=6, width=380, lens=1.1),
                 moods.poster, places.city, event.shellburst, event.sparks, paint=GREEN),
    *deck.ground("isu_152", tanks.isu_152,
                 Camera(yaw=120, pitch=0, roll=-5, width=345, lens=1.05, inset=10), moods.storm,
                 places.city, event.firing, paint=GREEN),

    *deck.air("i_16", aircraft.i_16, flight(yaw=54, pitch=14, bank=22, roll=6, width=305),
              moods.noon, places.farmland, event.wingmen, paint=GREEN),
    *deck.air("po_2", aircraft.po_2, flight(yaw=130, pitch=8, bank=-10, roll=-6), moods.night,
              places.forest, paint=GREEN),
    *deck.air("yak_9", aircraft.yak_9, flight(yaw=128, pitch=20, bank=-30, roll=2), moods.frost,
              places.summits, event.contrails, paint=GREYS),
    *deck.air("sturmovik", aircraft.sturmovik,
              flight(yaw=62, pitch=12, bank=14, roll=-12, width=355), moods.ablaze,
              places.front_line, event.shooting, paint=SUMMER),
    *deck.air("pe_2", aircraft.pe_2, flight(yaw=122, pitch=26, bank=-14, roll=20, width=340),
              moods.dawn, places.farmland, event.flak, paint=SUMMER),
    *deck.air("la_7", aircraft.la_7, flight(yaw=46, pitch=14, bank=30, roll=36), moods.poster,
              places.cloudtops, event.contrails, paint=GREYS),
]
