"""Germany's units."""
from dataclasses import replace

from cards import events as event
from cards.staging import Camera, Deck, Prop, figure, flight
from kit.draw import GERMANY
from models import aircraft, artillery, poses, tanks, vehicles, weapons, works
from models.ordnance import mortar_bomb
from models.parts import RUBBER, WHITEWASH
from models.soldiers import Uniform, soldier
from people.person import BLOND, FAIR, Person
from scenery import moods, places
from solid.shapes import Camouflage, move

SAND, GREY, DARK_GREEN = "#c4a45c", "#7c8c98", "#55704c"
AMBUSH = Camouflage(SAND, ("#5c7040", "#80482c"))
SNOW = Camouflage(WHITEWASH, ("#8a969c",), .07)
MOTTLE = Camouflage("#98a8b0", ("#5c6c70", "#74847c"))
SPLINTER = Camouflage("#66845c", ("#38503c",), .13)

LINE = Uniform("flared", "#78866f", "#666e6c", boots=RUBBER, straps="#3c3430", hair=BLOND,
               kit=("canister", "grenades"))
SMOCK = replace(LINE, cloth=Camouflage("#a49a68", ("#55663c", "#6c4a30"), .07), kit=("pack",))


def _mortar_team():
    return (move(soldier(poses.LOAD, LINE), z=-.1)
            + move(artillery.mortar(1.05, .06, 72), .42, 0, .2)
            + move(mortar_bomb(), .58, 1.14, tilt=72, scale=1.2))


deck = Deck(GERMANY)
PICTURES = [
    *deck.ground("grenadiers", lambda: soldier(poses.ADVANCE, LINE, weapons.rifle()),
                 figure(yaw=36), moods.poster, places.village, event.comrades),
    *deck.close_up("schuetzen", Person("flared", FAIR, BLOND, jaw=1, extras=("strap",)),
                   moods.harvest, places.steppe,
                   Prop(weapons.rifle, x=62, y=300, height=420, tilt=95)),
    *deck.ground("mg34_team", lambda: soldier(poses.PRONE, LINE, weapons.machine_gun()),
                 Camera(yaw=62, pitch=16, roll=16, width=385, lens=1.6, inset=10, foot=400),
                 moods.dawn, places.front_line, event.shooting),
    *deck.ground("granatwerfer", _mortar_team, figure(yaw=30, foot=420, height=340, width=300),
                 moods.noon, places.forest),
    *deck.ground("bunker", works.pillbox, Camera(yaw=128, pitch=0, roll=-3, width=330, inset=10),
                 moods.storm, places.beach, event.shooting),
    *deck.ground("pioniere",
                 lambda: soldier(
                     poses.HIP_FIRE, replace(LINE, kit=("tanks",)), weapons.flame_wand()),
                 figure(yaw=38, inset=105, height=350, foot=455), moods.night, places.factory,
                 event.flaming),
    *deck.ground("pak_40", artillery.pak_40, Camera(yaw=124, pitch=4, roll=-7, width=370),
                 moods.noon, places.bocage, paint=AMBUSH),
    *deck.ground("panzergrenadiers", lambda: soldier(poses.RUSH, SMOCK, weapons.mp_40()),
                 figure(yaw=142), moods.ablaze, places.front_line, event.shellburst),
    *deck.ground("flak_88", artillery.flak_88,
                 Camera(yaw=30, height=330, width=380, foot=425, lens=2.2, inset=12), moods.desert,
                 places.sands, event.firing, paint=GREY),
    *deck.ground("fallschirmjaeger",
                 lambda: soldier(poses.PORT_ARMS, replace(SMOCK, hat="rimless", kit=("chute",)),
                                 weapons.mp_40()),
                 figure(yaw=40, height=470, foot=545), moods.noon, places.mountains,
                 event.parachutes),
    *deck.ground("nebelwerfer", artillery.nebelwerfer,
                 Camera(yaw=50, pitch=4, width=270, height=230, foot=400, inset=40, lens=1.6),
                 moods.ablaze, places.steppe, event.salvo),
    *deck.close_up("panzer_officer",
                   Person("cap", hair=BLOND, jaw=-2, nose=1.08, extras=("headphones", "lines"),
                          dress="officer", cloth="#44444c"),
                   moods.ablaze, places.city, flip=True),

    *deck.ground("panzer_ii", tanks.panzer_ii, Camera(yaw=126, pitch=6, roll=5, width=300),
                 moods.desert, places.sands, event.dust, paint="#b88448"),
    *deck.ground("sdkfz_222", vehicles.armoured_car, Camera(yaw=48, pitch=3, roll=9, width=305),
                 moods.noon, places.avenue, event.dust, paint=GREY),
    *deck.ground("panzer_iii", tanks.panzer_iii, Camera(yaw=52, pitch=4, roll=-4, width=330),
                 moods.harvest, places.steppe, event.dust, paint=GREY),
    *deck.ground("hanomag", vehicles.hanomag, Camera(yaw=128, pitch=7, roll=-6), moods.dawn,
                 places.village, paint=SAND),
    *deck.ground("panzer_iv", tanks.panzer_iv, Camera(yaw=46, pitch=3, roll=7, width=375),
                 moods.storm, places.bocage, event.near_miss, paint=AMBUSH),
    *deck.ground("stug_iii", tanks.stug, Camera(yaw=124, pitch=8, roll=-8, width=360), moods.frost,
                 places.village, event.snowfall, paint=GREY),
    *deck.ground("panther", tanks.panther, Camera(yaw=56, roll=5, width=385), moods.poster,
                 places.forest, paint=AMBUSH),
    *deck.ground("hummel", tanks.hummel, Camera(yaw=134, pitch=1, roll=-2, width=340), moods.ablaze,
                 places.mountains, event.firing, paint=SAND),
    *deck.ground("tiger", tanks.tiger, Camera(yaw=120, pitch=1, roll=-4, width=360, lens=1.1),
                 moods.poster, places.city, event.sparks, paint=GREY),
    *deck.ground("jagdpanther", tanks.jagdpanther, Camera(yaw=54, pitch=3, roll=9, width=375),
                 moods.frost, places.forest, event.snowfall, paint=AMBUSH),
    *deck.ground("king_tiger", tanks.king_tiger,
                 Camera(yaw=118, pitch=0, roll=-6, width=385, lens=1.05), moods.night,
                 places.forest, event.snowfall, paint=SNOW),
    *deck.ground("karl_mortar", tanks.karl, Camera(yaw=50, pitch=1, roll=2, width=370, inset=0),
                 moods.ablaze, places.factory, event.firing, paint=GREY),
    *deck.ground("nachtglas", vehicles.radar_lorry, Camera(yaw=132, pitch=1, width=320),
                 moods.night, places.mountains, event.eerie_glow, paint=GREY),

    *deck.air("hs_123", aircraft.hs_123, flight(yaw=56, pitch=10, bank=12, roll=-14), moods.harvest,
              places.farmland, paint=SPLINTER),
    *deck.air("bf_109", aircraft.bf_109, flight(yaw=126, pitch=18, bank=-24, roll=-4), moods.noon,
              places.summits, event.contrails, paint=MOTTLE),
    *deck.air("stuka", aircraft.stuka, flight(yaw=66, pitch=4, bank=6, roll=-30), moods.ablaze,
              places.blitz, event.wingmen, paint=SPLINTER),
    *deck.air("fw_190", aircraft.fw_190, flight(yaw=58, pitch=14, bank=42, roll=4), moods.poster,
              places.cloudtops, event.shooting, paint=MOTTLE),
    *deck.air("he_111", aircraft.he_111, flight(yaw=118, pitch=20, bank=-12, roll=6, width=350),
              moods.night, places.blitz, paint=SPLINTER),
    *deck.air("me_262", aircraft.me_262, flight(yaw=128, pitch=22, bank=-20, roll=-16), moods.dawn,
              places.cloudtops, event.contrails, paint=MOTTLE),
    *deck.air("arado", aircraft.arado, flight(yaw=56, pitch=18, bank=22, roll=12), moods.storm,
              places.summits, event.contrails, event.flak, paint=SPLINTER),
]
