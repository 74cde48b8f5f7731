"""The United States' units."""
from dataclasses import replace

from cards import events as event
from cards.staging import Camera, Deck, Prop, figure, flight
from kit.draw import USA
from models import aircraft, artillery, gear, poses, tanks, vehicles, weapons
from models.ordnance import mortar_bomb
from models.parts import WEBBING
from models.soldiers import Uniform, soldier
from people.person import AUBURN, BLACK, BROWN, FAIR, GREY, TANNED, Person
from scenery import moods, places
from solid.shapes import Camouflage, move

NAVY, SEA_GREY, SILVER = "#33568a", "#5c84a8", "#c4ccd2"
DESERT = Camouflage("#c8a868", ("#8a6a3c",), .14)
HEDGEROW = Camouflage("#74803c", ("#3c4430",), .13)
FROG_SKIN = Camouflage("#a8a468", ("#55703c", "#7a5634"), .035)

GI = Uniform(cloth="#a89860", trousers="#7c6c44", leggings=WEBBING)
MARINE = Uniform(cloth="#77885c", helmet=FROG_SKIN, leggings=WEBBING, skin=TANNED)
DRAB = replace(GI, cloth="#6f7844", trousers=None)
SHOULDERED = replace(poses.KNEEL, butt=(.04, .98, -.16), aim=(12, 3))


def _mortar_team():
    return (move(soldier(poses.LOAD, replace(GI, skin=BROWN, hair=BLACK)), z=.1)
            + move(artillery.mortar(1.05, .06, 72), .42, 0, -.2)
            + move(mortar_bomb(), .58, 1.14, tilt=72, scale=1.2))


deck = Deck(USA)
PICTURES = [
    *deck.close_up("gi_riflemen",
                   Person("netted", FAIR, AUBURN, jaw=2, nose=.9, mood="smile",
                          extras=("freckles",)),
                   moods.poster, places.bocage,
                   Prop(weapons.rifle, x=62, y=300, height=420, tilt=95)),
    *deck.ground("bar_gunner", lambda: soldier(poses.AIM, GI, weapons.bar()),
                 figure(yaw=44, inset=18, height=420, foot=500), moods.dawn, places.city,
                 event.shooting),
    *deck.ground("combat_medic", lambda: soldier(poses.CARRY, replace(GI, kit=("satchel",))),
                 figure(yaw=26), moods.storm, places.front_line, event.shellburst),
    *deck.ground("mortar_team", _mortar_team, figure(yaw=152, foot=420, height=340, width=300),
                 moods.noon, places.mountains),
    *deck.ground("bazooka_team",
                 lambda: soldier(SHOULDERED, GI, weapons.bazooka()),
                 figure(yaw=36, foot=430, width=320, inset=14), moods.harvest, places.bocage,
                 event.firing),
    *deck.ground("marines", lambda: soldier(poses.PORT_ARMS, MARINE, weapons.rifle(.25)),
                 figure(yaw=48, height=430, foot=500), moods.tropic, places.islands, event.surf),
    *deck.ground("engineers", lambda: soldier(poses.SWEEP, DRAB, weapons.mine_detector()),
                 figure(yaw=28, pitch=4, foot=420, height=345), moods.dawn, places.crossing),
    *deck.ground("bofors", artillery.bofors,
                 Camera(yaw=136, pitch=5, foot=400, lens=1.6, width=320), moods.poster,
                 places.airfield, event.shooting, event.flak),
    *deck.ground("airborne",
                 lambda: soldier(
                     poses.ADVANCE, replace(DRAB, leggings="", kit=("chute",)), weapons.thompson()),
                 figure(yaw=138, height=440, foot=520), moods.dawn, places.village,
                 event.parachutes),
    *deck.ground("rangers", lambda: soldier(poses.RUSH, DRAB, weapons.thompson()),
                 figure(yaw=38, inset=14), moods.storm, places.cliffs, event.shooting),
    *deck.close_up("field_captain",
                   Person("captain", hair=GREY, jaw=5, extras=("stubble", "lines"), dress="officer",
                          cloth="#74744a"),
                   moods.ablaze, places.beach,
                   Prop(gear.hanging_binoculars, x=205, y=372, height=105, in_front=True),
                   flip=True),

    *deck.ground("stuart", tanks.stuart, Camera(yaw=52, pitch=3, roll=6, width=285), moods.desert,
                 places.sands, event.dust),
    *deck.ground("recon_jeep", vehicles.jeep, Camera(yaw=130, pitch=7, roll=-12, width=300),
                 moods.harvest, places.avenue, event.dust),
    *deck.ground("m3_halftrack", vehicles.m3_half_track, Camera(yaw=48, pitch=5, roll=3),
                 moods.noon, places.village),
    *deck.ground("sherman", tanks.sherman, Camera(yaw=54, pitch=1, roll=6, width=325, lens=1.15),
                 moods.poster, places.bocage, event.dust),
    *deck.ground("wolverine", tanks.wolverine, Camera(yaw=126, pitch=9, roll=-6, width=355),
                 moods.frost, places.forest, event.snowfall),
    *deck.ground("priest", tanks.priest, Camera(yaw=44, pitch=4, roll=3, width=325, inset=8),
                 moods.dawn, places.mountains, event.firing),
    *deck.ground("hellcat", tanks.hellcat, Camera(yaw=138, pitch=5, roll=-11, width=365),
                 moods.noon, places.avenue, event.dust, event.speed, paint=HEDGEROW),
    *deck.ground("pershing", tanks.pershing, Camera(yaw=58, pitch=1, roll=4, width=370, lens=1.1),
                 moods.ablaze, places.crossing, event.sparks),

    *deck.air("warhawk", aircraft.warhawk, flight(yaw=32, pitch=8, bank=16, roll=10, width=390),
              moods.desert, places.sands, paint=DESERT),
    *deck.air("grasshopper", aircraft.grasshopper, flight(yaw=128, pitch=6, bank=-14, roll=4),
              moods.noon, places.farmland),
    *deck.air("wildcat", aircraft.wildcat, flight(yaw=122, pitch=14, bank=-26), moods.poster,
              places.open_sea, event.wingmen, paint=NAVY),
    *deck.air("dauntless", aircraft.dauntless, flight(yaw=50, pitch=6, bank=10, roll=-28),
              moods.dawn, places.open_sea, event.flak, paint=SEA_GREY),
    *deck.air("thunderbolt", aircraft.thunderbolt,
              flight(yaw=126, pitch=14, bank=-20, roll=8, width=345), moods.storm,
              places.farmland, event.shooting, paint=SILVER),
    *deck.air("lightning", aircraft.lightning, flight(yaw=62, pitch=30, bank=18, roll=8),
              moods.tropic, places.islands, event.contrails, paint=SILVER),
    *deck.air("mitchell", aircraft.mitchell, flight(yaw=120, pitch=16, bank=-12, roll=4, width=360),
              moods.ablaze, places.open_sea),
    *deck.air("mustang", aircraft.mustang, flight(yaw=52, pitch=18, bank=26, roll=14), moods.poster,
              places.cloudtops, event.contrails, event.wingmen, paint=SILVER),
    *deck.air("flying_fortress", aircraft.flying_fortress,
              flight(yaw=58, pitch=22, bank=10, roll=4, width=370), moods.frost, places.cloudtops,
              event.contrails, event.wingmen),
]
