"""The United States' units."""
from dataclasses import replace

from cards import events as event
from cards.staging import Camera, Deck, figure, flight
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


def _mortar_team():
    return (move(soldier(poses.LOAD, replace(GI, skin=BROWN, hair=BLACK)), z=.1)
            + move(artillery.mortar(1.05, .06, 72), .42, 0, -.2) + move(mortar_bomb(), .58, 1.14, tilt=72, scale=1.2))


deck = Deck(USA)
PICTURES = [
    *deck.close_up("gi_riflemen", Person("netted", FAIR, AUBURN, jaw=2, nose=.9, mood="smile", extras=("freckles",)),
                   moods.poster, places.bocage, (weapons.rifle, 62, 300, 420, 95, False)),
    *deck.ground("bar_gunner", lambda: soldier(poses.AIM, GI, weapons.bar()),
                 figure(44, inset=18, height=420, foot=500), moods.dawn, places.city, event.shooting),
    *deck.ground("combat_medic", lambda: soldier(poses.CARRY, replace(GI, kit=("satchel",))),
                 figure(26), moods.storm, places.front_line, event.shellburst),
    *deck.ground("mortar_team", _mortar_team, figure(152, foot=420, height=340, width=300), moods.noon, places.mountains),
    *deck.ground("bazooka_team", lambda: soldier(replace(poses.KNEEL, aim=(12, -3)), GI, weapons.bazooka()),
                 figure(36, foot=430, width=320, inset=14), moods.harvest, places.bocage, event.firing),
    *deck.ground("marines", lambda: soldier(poses.PORT_ARMS, MARINE, weapons.rifle(.25)),
                 figure(48, height=430, foot=500), moods.tropic, places.islands, event.surf),
    *deck.ground("engineers", lambda: soldier(poses.SWEEP, DRAB, weapons.mine_detector()),
                 figure(28, 4, foot=420, height=345), moods.dawn, places.crossing),
    *deck.ground("bofors", artillery.bofors, Camera(136, 5, foot=400, lens=1.6, width=320),
                 moods.poster, places.airfield, event.shooting, event.flak),
    *deck.ground("airborne", lambda: soldier(poses.ADVANCE, replace(DRAB, leggings="", kit=("chute",)), weapons.thompson()),
                 figure(138, height=440, foot=520), moods.dawn, places.village, event.parachutes),
    *deck.ground("rangers", lambda: soldier(poses.RUSH, DRAB, weapons.thompson()),
                 figure(38, inset=14), moods.storm, places.cliffs, event.shooting),
    *deck.close_up("field_captain", Person("captain", hair=GREY, jaw=5, extras=("stubble", "lines"), dress="officer", cloth="#74744a"),
                   moods.ablaze, places.beach, (gear.hanging_binoculars, 205, 372, 105, 0, True), flip=True),

    *deck.ground("stuart", tanks.stuart, Camera(52, 3, 6, width=285), moods.desert, places.sands, event.dust),
    *deck.ground("recon_jeep", vehicles.jeep, Camera(130, 7, -12, width=300), moods.harvest, places.avenue, event.dust),
    *deck.ground("m3_halftrack", vehicles.m3_half_track, Camera(48, 5, 3), moods.noon, places.village),
    *deck.ground("sherman", tanks.sherman, Camera(54, 1, 6, width=325, lens=1.15), moods.poster, places.bocage, event.dust),
    *deck.ground("wolverine", tanks.wolverine, Camera(126, 9, -6, width=355), moods.frost, places.forest, event.snowfall),
    *deck.ground("priest", tanks.priest, Camera(44, 4, 3, width=325, inset=8), moods.dawn, places.mountains, event.firing),
    *deck.ground("hellcat", tanks.hellcat, Camera(138, 5, -11, width=365), moods.noon, places.avenue, event.dust, event.speed, paint=HEDGEROW),
    *deck.ground("pershing", tanks.pershing, Camera(58, 1, 4, width=370, lens=1.1), moods.ablaze, places.crossing, event.sparks),

    *deck.air("warhawk", aircraft.warhawk, flight(32, 8, 16, 10, width=390), moods.desert, places.sands, paint=DESERT),
    *deck.air("grasshopper", aircraft.grasshopper, flight(128, 6, -14, 4), moods.noon, places.farmland),
    *deck.air("wildcat", aircraft.wildcat, flight(122, 14, -26, 0), moods.poster, places.open_sea, event.wingmen, paint=NAVY),
    *deck.air("dauntless", aircraft.dauntless, flight(50, 6, 10, -28), moods.dawn, places.open_sea, event.flak, paint=SEA_GREY),
    *deck.air("thunderbolt", aircraft.thunderbolt, flight(126, -16, 12, -12, width=345), moods.storm, places.farmland, event.shooting, paint=SILVER),
    *deck.air("lightning", aircraft.lightning, flight(62, 30, 18, 8), moods.tropic, places.islands, event.contrails, paint=SILVER),
    *deck.air("mitchell", aircraft.mitchell, flight(120, 16, -12, 4, width=360), moods.ablaze, places.open_sea),
    *deck.air("mustang", aircraft.mustang, flight(52, 18, 26, 14), moods.poster, places.cloudtops, event.contrails, event.wingmen, paint=SILVER),
    *deck.air("flying_fortress", aircraft.flying_fortress, flight(58, 22, 10, 4, width=370), moods.frost, places.cloudtops, event.contrails, event.wingmen),
]
