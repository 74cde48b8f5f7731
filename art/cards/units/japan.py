"""Japan's units."""
from dataclasses import replace

from cards import events as event
from cards.staging import Camera, Deck, Prop, figure, flight
from kit.draw import JAPAN
from models import aircraft, artillery, gear, poses, tanks, vehicles, weapons, works
from models.parts import LEATHER
from models.soldiers import Uniform, soldier
from people.person import BLACK, GREY, OLIVE, Person
from scenery import moods, places
from solid.shapes import Camouflage, move

JADE, DARK_GREEN, PALE, NAVAL_GREY = "#4f8567", "#3c6850", "#d4d4bc", "#8494a0"
THREE_COLOUR = Camouflage("#b8a458", ("#4c6c40", "#7a4830"), .13)
PALM_FROND = Camouflage("#5c9058", ("#b8c0a8",), .05)

LINE = Uniform(leggings="#84703c", straps=LEATHER, skin=OLIVE, hair=BLACK)
CAPPED = replace(LINE, hat="field cap")
NAVAL = replace(LINE, cloth="#5c7c64", helmet="#64785c", leggings="#e0dcc8")
HIDDEN = replace(LINE, cloth="#7c8450", kit=("leaves",))


def _knee_mortar():
    return (soldier(poses.STEADY, CAPPED)
            + move(artillery.mortar(.72, .042, 52, bipod=False), .3, .1, .2))


deck = Deck(JAPAN)
PICTURES = [
    *deck.ground("hohei", lambda: soldier(poses.ADVANCE, LINE, weapons.rifle(.4)),
                 figure(yaw=136), moods.tropic, places.jungle, event.comrades),
    *deck.ground("bicycle_infantry", lambda: soldier(poses.PEDAL, CAPPED) + vehicles.bicycle(),
                 figure(yaw=32, pitch=2, foot=425, height=355), moods.harvest, places.jungle,
                 event.dust),
    *deck.ground("knee_mortar", _knee_mortar,
                 figure(yaw=28, pitch=3, foot=420, height=320, width=290, inset=14), moods.dawn,
                 places.grove, event.shooting),
    *deck.ground("nambu_team", lambda: soldier(poses.PRONE, LINE, weapons.nambu()),
                 Camera(yaw=118, pitch=10, roll=-8, width=365, lens=1.3, inset=16), moods.ablaze,
                 places.jungle, event.shooting),
    *deck.ground("spider_hole", works.dugout,
                 Camera(yaw=68, pitch=5, width=320, lens=1.6, foot=395), moods.tropic,
                 places.jungle),
    *deck.ground("naval_infantry", lambda: soldier(poses.CHARGE, NAVAL, weapons.rifle(.4)),
                 figure(yaw=44), moods.desert, places.beach, event.shellburst),
    *deck.ground("jungle_sniper", lambda: soldier(poses.KNEEL, HIDDEN, weapons.rifle(scope=True)),
                 figure(yaw=144, foot=440, width=335), moods.poster, places.jungle),
    *deck.ground("infiltrators", lambda: soldier(poses.CROUCH, HIDDEN, weapons.rifle(.4)),
                 figure(yaw=44, foot=430, width=345), moods.night, places.grove, event.tall_grass),
    *deck.ground("type_88_aa", artillery.type_88,
                 Camera(yaw=140, pitch=4, foot=405, height=310, lens=1.7), moods.night,
                 places.village, event.searchlights, event.firing),
    *deck.ground("teishin",
                 lambda: soldier(
                     poses.HIP_FIRE, replace(LINE, hat="rimless", leggings="", kit=("chute",)),
                     weapons.nambu()),
                 figure(yaw=42, height=430, foot=510), moods.poster, places.airfield,
                 event.parachutes),
    *deck.ground("cave_gun", works.cave_gun,
                 Camera(yaw=58, width=380, inset=24, lens=1.5, foot=400), moods.ablaze,
                 places.jungle, event.firing),
    *deck.close_up("sword_officer",
                   Person("field cap", OLIVE, GREY, eyes=.8, nose=.88, jaw=2,
                          extras=("pencil", "lines"), dress="officer", cloth="#7c7c4c"),
                   moods.poster, places.volcano,
                   Prop(gear.sheathed_sword, x=292, y=500, height=470, tilt=-98, in_front=True)),
    *deck.ground("coastal_fortress", works.coastal_fortress,
                 Camera(yaw=134, pitch=-2, width=330, foot=420, inset=16, lens=1.6), moods.storm,
                 places.open_sea, event.firing, event.surf, paint=NAVAL_GREY),

    *deck.ground("te_ke", tanks.te_ke, Camera(yaw=50, pitch=8, roll=6, width=270), moods.tropic,
                 places.grove),
    *deck.ground("ha_go", tanks.ha_go, Camera(yaw=130, pitch=4, roll=-7, width=300), moods.noon,
                 places.jungle, event.dust, paint=THREE_COLOUR),
    *deck.ground("chi_ha", tanks.chi_ha, Camera(yaw=48, pitch=3, roll=5, width=320), moods.poster,
                 places.village, event.dust, paint=THREE_COLOUR),
    *deck.ground("ka_mi", tanks.ka_mi, Camera(yaw=46, pitch=6, roll=8, width=330, foot=400),
                 moods.dawn, places.islands, event.surf, paint=NAVAL_GREY),
    *deck.ground("ho_ni", tanks.ho_ni, Camera(yaw=132, pitch=4, roll=-4, width=320, inset=12),
                 moods.storm, places.jungle, event.firing, event.rain, paint=THREE_COLOUR),
    *deck.ground("chi_nu", tanks.chi_nu, Camera(yaw=126, roll=-5, width=335), moods.harvest,
                 places.volcano, paint="#7c8c50"),
    *deck.ground("chi_to", tanks.chi_to, Camera(yaw=54, roll=5, width=365), moods.dawn,
                 places.village, event.blossom, paint="#8a8c54"),
    *deck.ground("o_i", tanks.o_i, Camera(yaw=120, pitch=0, roll=-3, width=345, lens=1.05),
                 moods.ablaze, places.factory, event.sparks, paint=THREE_COLOUR),

    *deck.air("ki_27", aircraft.ki_27, flight(yaw=56, pitch=6, bank=16, roll=6, width=310),
              moods.noon, places.farmland, paint=PALE),
    *deck.air("e13a", aircraft.e13a, flight(yaw=132, pitch=4, bank=-8, roll=-4, width=345),
              moods.tropic, places.islands, paint=JADE),
    *deck.air("hayabusa", aircraft.hayabusa, flight(yaw=54, pitch=20, bank=36, roll=4),
              moods.harvest, places.jungle, event.contrails, paint=PALM_FROND),
    *deck.air("d3a", aircraft.d3a, flight(yaw=124, pitch=8, bank=-10, roll=26), moods.frost,
              places.open_sea, event.wingmen, paint="#b4bcb8"),
    *deck.air("zero", aircraft.zero, flight(yaw=116, pitch=19, bank=-22, roll=-2, foot=275),
              moods.poster, lambda scene, y: places.volcano(scene, y + 115), paint=PALE),
    *deck.air("b5n", aircraft.b5n, flight(yaw=50, pitch=-8, bank=-14, roll=-8, width=350),
              moods.dawn, places.open_sea, event.flak, paint=JADE),
    *deck.air("g4m", aircraft.g4m, flight(yaw=52, pitch=18, bank=14, roll=4, width=365), moods.noon,
              places.cloudtops, event.wingmen, paint=DARK_GREEN),
    *deck.air("hayate", aircraft.hayate, flight(yaw=124, pitch=16, bank=-38, roll=-8), moods.storm,
              places.summits, event.lightning, event.rain, paint=DARK_GREEN),
    *deck.air("shiden", aircraft.shiden, flight(yaw=64, pitch=14, bank=24, roll=10), moods.ablaze,
              places.cloudtops, event.shooting, paint=JADE),
    *deck.air("h8k", aircraft.h8k, flight(yaw=124, pitch=12, bank=-10, roll=-4, width=385),
              moods.poster, places.islands, paint=JADE),
]
