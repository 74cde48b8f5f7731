"""Orders: each picture shows the event itself. They have no numbers, so they use the foot too."""
from cards import events as event
from cards.staging import Camera, Deck, Layers, flight
from kit.draw import (GERMANY, GOLD, JAPAN, PAPER, RED, RUSSIA, USA, at, curve, disc, glow, line,
                      mix, path, rect)
from kit.ui import metal
from models import aircraft, artillery, gear, ordnance, poses, stores, tanks, weapons, works
from models.soldiers import Uniform, soldier
from scenery import buildings, fire, land, moods, places, plants, sky
from solid.shapes import Camouflage, join, move
from solid.shot import Shot

BLUE = "#2c6396"


def _backdrop(scene, place, horizon):
    setting = place(scene, horizon)
    return sky.backdrop(scene, horizon) + "".join(setting.distance) + setting.floor


def _silhouettes(scene, model, spots, depth, yaw=12):
    """Each spot is (x, y of the feet, height)."""
    figure = Shot(model, 0, -50, 200, yaw, 0, height=100).silhouette(
        scene.palette.distant(depth), .8)
    return "".join(at(x, y, figure, scale=height / 100) for x, y, height in spots)


def _falling(scene, model, spots):
    return "".join(Shot(model, x, y, width, 20, roll=roll, lens=3).draw(scene.palette)
                   for x, y, width, roll in spots)


def artillery_strike(scene):
    trails = "".join(fire.streak(fire.GLARE, (x, y), (x - 120, y - 170), 5)
                     for x, y in ((150, 140), (270, 170), (84, 210)))
    return [sky.backdrop(scene, 380), sky.rays(scene, 200, 380), trails,
            _falling(scene, move(ordnance.projectile(), tilt=-90),
                     ((150, 140, 50, -55), (270, 170, 38, -55))),
            fire.blast(scene, 60, 345, 105), land.hills(scene, 375, 50, .45),
            fire.blast(scene, 215, 410, 215), land.hills(scene, 430, 30, .12),
            buildings.wire(scene, 435), plants.verge(scene, 455)]


def supply_drop(scene):
    p, load = scene.palette, stores.parachuted_crate()
    return [_backdrop(scene, places.farmland, 385), sky.sun(scene, 220, 190, 95),
            sky.cloud(scene, 60, 330, 190), Shot(load, 66, 150, 74, 20, 4, 10).draw(p, .4),
            Shot(load, 300, 305, 62, 20, 4, 6).draw(p, .45),
            Shot(load, 192, 245, 250, 26, 6, -8, lens=2.5).draw(p)]


def field_promotion(scene):
    p = scene.palette
    chevrons = "".join(path(
        f"M60,{170 + i * 52}L180,{84 + i * 52}L300,{170 + i * 52}v38L180,{122 + i * 52}"
        f"L60,{208 + i * 52}Z",
        metal(GOLD), p.ink, 5)
                       for i in range(3))
    return [scene.cover(glow(p.low, p.mid, p.high, radius=.7)), sky.rays(scene, 180, 260), chevrons,
            Shot(stores.medal(), 180, 330, 200, 12, 4, lens=3, height=225).draw(p),
            sky.specks(scene, 30, 2.4)]


def carpet_bombing(scene):
    p, bomber = scene.palette, aircraft.flying_fortress()
    return [sky.backdrop(scene, 430), sky.specks(scene, 40, 1), event.searchlights(scene, None).far,
            Shot(bomber, 72, 250, 100, 55, 24, -8).draw(p, .5),
            Shot(bomber, 180, 148, 318, 58, 22, 8).draw(p),
            *(fire.blast(scene, x, 435, size) for x, size in ((310, 80), (40, 90), (165, 135))),
            buildings.ruins(scene, 468, 70, .05, fire.FLAME),
            _falling(scene, ordnance.bomb(),
                     ((178, 228, 30, -30), (212, 268, 42, -45), (268, 335, 66, -58)))]


def codebreakers(scene):
    p = scene.palette
    code = "".join(line(f"M10,{y}H350", p.low, 5, opacity=.45,
                        dash=" ".join(f"{scene.rng.choice((5, 16))} 7" for _ in range(8)))
                   for y in range(50, 300, 22))
    return [scene.cover(glow(p.mid, p.high, p.ink, radius=.75)), code,
            rect(0, 330, 360, 150, "#4c3020"), path("M150,0H210L380,430H-20Z", GOLD, opacity=.2),
            disc(180, 395, 185, GOLD, squash=.3, opacity=.3),
            Shot(stores.cipher_machine(), 182, 268, 305, 20, 26, lens=2.2).draw(p)]


def _raked_road(scene, shot):
    hits = [(235 - i * 42, 440 - i * 15, 52 - i * 8) for i in range(4)]
    road = path("M20,352h26L380,450V480H170Z", mix(scene.palette.earth, scene.palette.sun, .5))
    tracers = "".join(fire.streak(fire.GLARE, (x, y), shot.locate(points[0]), 3)
                      for (x, y, _), points in zip(hits, shot.markers("muzzle")))
    return Layers(behind=road + "".join(fire.blast(scene, *hit) for hit in hits[::-1]) + tracers)


def _minefield():
    return (move(works.warning_sign(), tilt=-7)
            + join(move(ordnance.plate_mine(), x, 0, z, scale=.8)
                   for x, z in ((-.5, .5), (.55, .75), (.6, -.5))))


def _staff_map(scene):
    p = scene.palette
    contours = "".join(disc(x, y, radius, None, "#a8864c", 1.2, squash=.7, opacity=.7)
                       for x, y in ((60, 110), (300, 380), (290, 90), (50, 400))
                       for radius in (14, 28, 44, 62))
    river = curve([(110 + scene.between(-50, 50) + y * .3, y) for y in range(-20, 540, 60)])
    grid = "".join(f"M{i},0V480M0,{i}H360" for i in range(0, 480, 60))
    woods = "".join(disc(scene.between(0, 360), scene.between(0, 480), scene.between(16, 34),
                         "#9ab070", squash=.7, opacity=.6)
                    for _ in range(16))
    return (scene.cover(glow(PAPER, "#e0cc9c", "#a8905c", radius=.75)) + woods + contours
            + line(river, "#6ca0b4", 8) + line(grid, p.ink, .8, opacity=.25))


def _arrow(scene, shape):
    ink = scene.palette.ink
    return at(5, 8, path(shape, ink), opacity=.35) + path(shape, metal(RED), ink, 4)


def _counter(scene, x, y, turn):
    """An infantry formation, as staff officers draw it."""
    return at(x, y, rect(-21, -14, 42, 28, BLUE, scene.palette.ink, 3, r=2),
              line("M-17,-10L17,10M17,-10L-17,10", PAPER, 2.5), turn=turn)


def breakthrough(scene):
    front = "M0,250Q70,215 125,205M240,190Q300,205 360,190"
    return [_staff_map(scene), line(front, BLUE, 8), at(0, 8, line(front, BLUE, 12, dash="6 14")),
            _counter(scene, 66, 180, -20), _counter(scene, 296, 150, 18),
            fire.flash(scene, 182, 205, 78),
            _arrow(scene,
                   "M90,480C130,360 152,260 156,160H116L186,72L250,164H210"
                   "C210,270 226,380 270,480Z"),
            Shot(tanks.panzer_iii(), 184, 350, 190, 62, 26, lens=2).draw(scene.palette)]


def encirclement(scene):
    pincer = _arrow(scene,
                    "M150,470C20,400 -4,200 104,128L88,98L174,108L142,190L126,162"
                    "C62,220 84,350 176,410Z")
    return [_staff_map(scene), disc(180, 268, 74, BLUE, opacity=.25),
            disc(180, 268, 74, None, BLUE, 5, dash="12 8"), _counter(scene, 156, 244, -10),
            _counter(scene, 208, 262, 12), _counter(scene, 172, 298, 4), pincer,
            at(360, 0, pincer, flip=True)]


def _crossed_waves(scene, shot):
    x, y = shot.locate((0, 7.2, 0))
    def waves(u, v, colour):
        return "".join(disc(u, v, radius, None, colour, 5, opacity=1 - radius / 260)
                       for radius in range(30, 240, 32))
    return Layers(far=waves(x, y, scene.palette.sun) + waves(x + 150, y + 130, "#ff5a44"))


def dig_in(scene):
    p, rifleman = scene.palette, soldier(poses.AIM, Uniform(kit=("roll",)), weapons.rifle(.3))
    return [_backdrop(scene, places.front_line, 320), sky.sun(scene, 230, 170, 70),
            Shot(rifleman, 250, 330, 190, 40, 2, lens=2).draw(p, .25),
            Shot(rifleman, 170, 375, 300, 36, 2, lens=2).draw(p),
            Shot(works.sandbag_wall(5, 6), 180, 392, 450, 8, 10, lens=3).draw(p),
            Shot(gear.spade(), 296, 385, 100, 20, 4, -14, height=170).draw(p)]


def _railway(scene, shot):
    ink = scene.palette.ink
    sleepers = "".join(
        f"M{330 - i * i * 2.6 - 14:.0f},{345 + i * i * .9:.0f}h{28 + i * i * 2.2:.0f}"
        for i in range(1, 13))
    return Layers(behind=fire.blast(scene, 280, 345, 165) + line(sleepers, ink, 5)
                  + line("M322,345L-10,480M336,345L230,480", scene.palette.low, 4))


def scorched_earth(scene):
    flames = "".join(fire.jet(scene, (x, y), (x + 22, y - scene.between(40, 105)), 26)
                     for y in (385, 425) for x in scene.scatter(6))
    return [sky.backdrop(scene, 360), sky.sun(scene, 190, 190, 100),
            fire.smoke(scene, 30, 360, 360, -.02, .22), fire.smoke(scene, 330, 360, 260, .1, .35),
            land.ground(scene, 350), buildings.cottages(scene, 345, 130, .06),
            flames, at(-60, -270, plants.wheat(scene, 446), scale=1.6),
            sky.specks(scene, 50, 2, fire.FLAME)]


def hold_the_line(scene):
    guard = soldier(poses.PORT_ARMS, Uniform(kit=("coat",)), weapons.rifle(.3))
    return [sky.backdrop(scene, 400), sky.sun(scene, 180, 235, 140),
            buildings.ruins(scene, 400, 110, .62),
            _silhouettes(scene, guard, [(x, 415, 190) for x in (30, 125, 240, 335)], .3, 60),
            _silhouettes(scene, guard, [(76, 440, 265), (292, 440, 265), (186, 450, 345)], .02, 60),
            plants.rocks(scene, 440)]


def _blizzard(scene, shot):
    drift = "M-10,480V330C60,300 110,372 190,366C260,360 300,392 370,372V480Z"
    gusts = "".join(fire.streak("#ffffff", (x, y), (x + 170, y - 60), scene.between(1.5, 5))
                    for x, y in [(scene.between(-40, 300), scene.between(60, 470))
                                 for _ in range(34)])
    (x, y), (u, v) = shot.locate(shot.markers("muzzle")[0][0]), shot.locate((1.4, 2, 0))
    icicles = "".join(
        f"M{x + (u - x) * t:.0f},{y + (v - y) * t + 5:.0f}l4,{scene.between(14, 38):.0f}l4,-{20}Z"
        for t in (.05, .16, .3, .42, .58, .7))
    return Layers(before=path(icicles, "#dff4ff", scene.palette.high) + path(drift, "#b4c8dc")
                  + at(0, 9, path(drift, "#f0f6fa")) + gusts)


def rocket_barrage(scene):
    def rocket(x, y, size):
        trail = (fire.streak(fire.FLAME, (0, 0), (-330, 0), 13)
                 + fire.streak(fire.GLARE, (0, 0), (-210, 0), 5))
        return at(x, y, trail, fire.flash(scene, 0, 0, 20, 180), at(34, 0, body), scale=size,
                  turn=-52)
    body = Shot(ordnance.rocket(RED), 0, 0, 72, 0, 0).draw(scene.palette)
    volley = [(scene.between(60, 350), scene.between(70, 330), scene.between(.3, .55))
              for _ in range(14)]
    return [sky.backdrop(scene, 440), sky.specks(scene, 40, 1),
            disc(40, 440, 260, glow((fire.FLAME, .9), (fire.FLAME, 0))),
            *(rocket(*spot)
              for spot in volley + [(130, 170, 1), (270, 250, 1.1), (225, 150, 1.45)]),
            fire.dust(scene, -10, 260, 440, 70, fire.FLAME), plants.pines(scene, 475, 85, .05)]


def ambush(scene):
    gunner = soldier(poses.KNEEL, Uniform(kit=("leaves",)), weapons.rifle())
    shots = "".join(fire.streak(fire.GLARE, (x, y), (x + 220, y - 24), 3)
                    + fire.flash(scene, x, y, size, -6)
                    for x, y, size in ((120, 180, 20), (258, 262, 38), (292, 345, 22)))
    return [sky.backdrop(scene, 420), plants.bamboo(scene, 420, .7),
            plants.palm(scene, 300, 430, 330, -30, .3), plants.hedge(scene, 300, 150, .4),
            land.ground(scene, 400), disc(230, 280, 170, glow((fire.FLAME, .75), (fire.FLAME, 0))),
            _silhouettes(scene, gunner, [(138, 440, 225)], 0), plants.bamboo(scene, 470, .05, 2),
            shots, at(-90, -235, plants.ferns(scene, 446), scale=1.55)]


def night_march(scene):
    marcher = soldier(poses.ADVANCE, Uniform("field cap"), weapons.rifle(.4))
    file = [(60, 392, 190), (165, 366, 150), (245, 346, 118), (308, 331, 92)]
    return [sky.backdrop(scene, 400), sky.specks(scene, 50, 1.1), sky.moon(scene, 190, 235, 138),
            sky.mist(scene, 90, 200, 2), land.hills(scene, 390, 50, .45),
            _silhouettes(scene, marcher, file, .03),
            path("M0,400L360,312V480H0Z", scene.palette.distant(.1)), plants.ferns(scene, 450)]


def jungle_fever(scene):
    ink = scene.palette.ink
    legs = ("M0,8L-26,-30L-92,44L-128,128M4,12L-18,52L-52,84L-62,150M12,12L50,-8L70,70L104,132"
            "M8,14L30,56L26,104L44,152M-6,4L-60,-50L-128,-30L-160,30")
    wing = (path("M0,0C30,-34 110,-38 150,-12C110,16 40,16 0,0Z", "#e4f4ec", ink, 2.5, opacity=.8)
            + line("M6,-1L140,-12M30,-4L120,-24M30,0L112,2", ink, 1, opacity=.6))
    belly = (disc(-66, 0, 62, "#b8342a", ink, 4, squash=.3)
             + disc(-66, -7, 44, "#f08a60", squash=.1)
             + line("".join(f"M{x},-15q7,15 0,30" for x in (-100, -80, -60, -40)), ink, 3))
    mosquito = (line(legs, ink, 5) + line(legs, PAPER, 2, dash="6 16")
                + at(-2, -12, wing, turn=-118) + at(0, 0, belly, turn=-14)
                + at(-2, -12, wing, turn=-152) + disc(4, -2, 27, "#5c4c3c", ink, 4, squash=.85)
                + line("M48,14L112,96M50,0q26,-24 50,-20M50,4q30,-8 52,6", ink, 3.5)
                + disc(42, 6, 15, "#5c4c3c", ink, 4) + disc(46, 3, 9, RED, ink, 2)
                + disc(49, 0, 2.5, PAPER))
    return [sky.backdrop(scene, 370), sky.sun(scene, 190, 220, 125),
            plants.palm(scene, 30, 390, 260, 20, .55), plants.hedge(scene, 375, 60, .55),
            land.sea(scene, 375), sky.mist(scene, 340, 430, 4), at(196, 238, mosquito, turn=8),
            plants.ferns(scene, 452)]


def all_out_charge(scene):
    charger = soldier(poses.CHARGE, Uniform(), weapons.rifle(.4))
    return [sky.backdrop(scene, 420), sky.sun(scene, 190, 215, 128), sky.mist(scene, 70, 330, 4),
            land.hills(scene, 430, 40, .55),
            _silhouettes(scene, charger, [(x, 425, 110) for x in range(10, 380, 62)], .35),
            _silhouettes(scene, charger, [(70, 462, 180), (190, 458, 170), (300, 462, 185)], .02),
            Shot(gear.bugle(), 184, 180, 275, 26, 6, 20, lens=2.5).draw(scene.palette),
            plants.verge(scene, 455)]


def _broadside(scene, shot):
    return Layers(far=fire.smoke(scene, *shot.locate((-2.3, 4.6, 0)), 170, -shot.sun * .7, .3))


american, german, soviet, japanese = map(Deck, (USA, GERMANY, RUSSIA, JAPAN))
PICTURES = [
    *american.scene("artillery_strike", moods.dawn, artillery_strike),
    *american.ground("field_hospital", works.hospital_tent,
                     Camera(yaw=30, pitch=12, width=325, foot=410, lens=1.8), moods.noon,
                     places.bocage),
    *american.scene("supply_drop", moods.poster, supply_drop),
    *american.scene("field_promotion", moods.poster, field_promotion),
    *american.scene("carpet_bombing", moods.night, carpet_bombing),
    *american.scene("codebreakers", moods.poster, codebreakers),

    *german.air("strafing_run", aircraft.bf_109,
                flight(yaw=62, pitch=16, bank=14, roll=-20, width=290, foot=270), moods.harvest,
                places.avenue, _raked_road, paint="#7c8c98"),
    *german.ground("minefield", _minefield,
                   Camera(yaw=14, pitch=12, width=300, height=340, foot=425, lens=2.5), moods.storm,
                   places.front_line),
    *german.scene("blitzkrieg", moods.poster, breakthrough),
    *german.ground("radio_deception", stores.radio_mast,
                   Camera(yaw=16, pitch=-3, height=330, foot=430, lens=2), moods.night,
                   places.forest, _crossed_waves),
    *german.scene("encirclement", moods.poster, encirclement),
    *german.ground("railway_gun", artillery.railway_gun,
                   Camera(yaw=56, pitch=3, width=380, foot=430, inset=22, lens=1.3), moods.ablaze,
                   places.mountains, event.firing, event.sparks),

    *soviet.scene("dig_in", moods.dawn, dig_in),
    *soviet.ground("sabotage", stores.dynamite_and_plunger,
                   Camera(yaw=20, pitch=14, width=250, height=290, foot=440, lens=2.5, inset=70),
                   moods.night, places.forest, _railway),
    *soviet.scene("scorched_earth", moods.poster, scorched_earth),
    *soviet.scene("not_one_step", moods.poster, hold_the_line),
    *soviet.ground("general_winter", tanks.panzer_iv, Camera(yaw=132, pitch=5, roll=8, width=340),
                   moods.frost, places.forest, _blizzard, event.snowfall,
                   paint=Camouflage("#7c94ac", ("#eef6fa",), .13)),
    *soviet.scene("rocket_barrage", moods.night, rocket_barrage),

    *japanese.scene("ambush", moods.night, ambush),
    *japanese.scene("night_march", moods.night, night_march),
    *japanese.scene("jungle_fever", moods.tropic, jungle_fever),
    *japanese.scene("all_out_charge", moods.ablaze, all_out_charge),
    *japanese.ground("decoys", works.dummy_tank,
                     Camera(yaw=44, pitch=6, width=315, foot=410, lens=1.6), moods.dawn,
                     places.grove),
    *japanese.ground("naval_barrage", works.battleship,
                     Camera(yaw=58, pitch=3, width=320, foot=400, lens=1.5), moods.poster,
                     places.open_sea, _broadside, event.firing, event.surf, paint="#8494a0"),
]
