"""Attachments: still lifes on a draughtsman's board, so that they are never taken for units."""
from functools import partial

from cards.staging import Deck
from kit.draw import (GERMANY, GOLD, JAPAN, RUSSIA, USA, at, clip, disc, glow, line, mix, path,
                      rect)
from models import artillery, gear, ordnance, stores, weapons, works
from models.parts import STEEL, YELLOW
from models.soldiers import banner
from people.headgear import fur_hat
from scenery import fire, moods, plants, sky
from solid.shapes import decal, join, move
from solid.shot import Shot

MIDDLE = (184, 228)


def drawing_board(scene):
    p = scene.palette
    grid = "".join(f"M{i},0V480M0,{i}H360" for i in range(0, 480, 24))
    baize = [mix(green, tint, .3) for green, tint in
             (("#6cae98", p.low), ("#24605a", p.high), ("#10262a", p.ink))]
    return (scene.cover(glow(*baize, radius=.7)) + line(grid, p.sun, .8, opacity=.2)
            + disc(*MIDDLE, 130, p.sun, opacity=.42)
            + disc(*MIDDLE, 130, None, p.sun, 2, opacity=.7)
            + disc(*MIDDLE, 141, None, p.sun, 9, dash="1.5 11", opacity=.7))


def _still_life(palette, name, build, yaw=24, pitch=14, roll=0, behind=None, before=None):
    """`behind` and `before` paint what a solid cannot: flame and smoke."""
    def layers(scene):
        # Lit from the left, which the broad side faces; effects need room above.
        room = 60 if behind or before else 0
        shot = Shot(build(), MIDDLE[0], MIDDLE[1] + room * .6, 282 - room, yaw, pitch, roll,
                    lens=2.6, sun=-1, height=305 - room)
        shadow = at(9, 12, shot.silhouette(scene.palette.ink, 3), opacity=.4)
        return [drawing_board(scene), behind(scene, shot) if behind else "", shadow,
                shot.draw(scene.palette), before(scene, shot) if before else ""]
    return Deck(palette).scene(name, moods.poster, layers)


def _red_glow(*_):
    return disc(*MIDDLE, 190, glow(("#ff4030", .9), ("#ff4030", 0)))


def _burning_rag(scene, shot):
    x, y = shot.locate((0, 1, 0))
    return fire.jet(scene, (x, y + 6), (x + 92, y - 8), 36)


def _lit_wand(scene, shot):
    x, y = shot.locate(shot.markers("muzzle")[0][0])
    return fire.jet(scene, (x, y), (x + 12, y - 115), 40)


def _pouring_smoke(scene, shot):
    x, y = shot.locate((0, .75, 0))
    puffs = [(x + scene.between(-1, 1) * i * 2.6 + i, y + 6 - i * 1.6 + scene.between(-16, 12),
              scene.between(14, 24) + i * .45) for i in range(44)]
    return sky.billow(puffs, "#c4bcc4", "#e8e4e4", "#ffffff")


def _tunnels(scene):
    p = scene.palette
    hill = "M36,372V300C80,270 100,140 184,128C262,136 290,262 332,296V372Z"
    strata = "M30,220q150,-30 310,10M30,275q170,24 310,-8M30,335q150,-22 310,6"
    shafts = "M184,132V205H128V268H66M184,205H238V268H304M128,268V328H238V268"
    rooms = "".join(rect(x - 27, y - 19, 54, 36, GOLD, p.ink, 4, r=12)
                    + rect(x - 17, y + 1, 16, 14, "#8a5c33", p.ink, 2)
                    + disc(x + 10, y - 7, 4, "#ffffff")
                    for x, y in ((184, 205), (184, 328), (250, 268)))
    rungs = "".join(f"M{x - 5},{y}h10"
                    for x, top in ((184, 140), (128, 218), (128, 276), (238, 290))
                    for y in range(top, top + 44, 9))
    return [drawing_board(scene), plants.palm(scene, 128, 175, 85, -14, .1),
            plants.palm(scene, 250, 190, 100, 12, .1), path(hill, "#8a6038", p.ink, 7),
            clip(path(hill, "#000"), line(strata, "#6a4628", 14), line(hill[:-5], "#6c9c48", 20)),
            line(shafts, p.ink, 23), line(shafts, "#d8984c", 15), line(rungs, p.ink, 2), rooms]


def _winter_gear(scene):
    p = scene.palette
    boots = Shot(gear.felt_boots(), 196, 285, 215, 20, 12, lens=2.6, sun=-1)
    return [drawing_board(scene), boots.draw(p), at(-28, 78, fur_hat(p), scale=1.85, turn=-8),
            sky.specks(scene, 50, 2.6, "#ffffff")]


def _crossed(model):
    return move(model, -.24, 0, -.1, tilt=-32) + move(model, .24, 0, .1, tilt=32)


def _mines():
    return (move(works.warning_sign(), 0, 0, -.5, tilt=-5, scale=.85)
            + join(move(ordnance.bounding_mine(), x, 0, z) for x, z in ((-.45, 0), (.42, .15))))


def _flamethrower():
    return (gear.flamethrower_tanks()
            + move(weapons.flame_wand(), -.2, .05, .42, tilt=32, scale=1.15))


def _guards_banner():
    return (banner((-.14, .75, 0), (0, 2, 0), "#d42c20", GOLD)
            + decal("red star", (-.5, 1.62, .2), (.17, 0, 0), (0, .17, 0)))


def _planted_spade():
    return (move(gear.spade(), y=.1, tilt=-14)
            + join(move(works.boulder(size, x, works.SOIL), x, 0, z)
                   for x, z, size in ((0, .05, .2), (-.25, 0, .16), (.27, .06, .14), (.1, .25, .09),
                                      (-.42, .14, .07))))


def _with_rounds(weapon):
    return (weapon
            + join(move(weapons.cartridge(.13), .56 + i * .035, -.34, tilt=90) for i in range(5)))


german, american = partial(_still_life, GERMANY), partial(_still_life, USA)
soviet, japanese = partial(_still_life, RUSSIA), partial(_still_life, JAPAN)
PICTURES = [
    *german("stick_grenades", lambda: _crossed(ordnance.stick_grenade()), yaw=5),
    *german("spare_tracks", stores.spare_tracks, yaw=58, pitch=16),
    *german("jerrycans",
            lambda: (move(stores.jerrycan(), -.25, 0, -.3)
                     + move(stores.jerrycan("#c4a45c"), .15, 0, .2))),
    *german("drop_tank", ordnance.drop_tank, yaw=36, pitch=12, roll=-24),
    *german("panzerfaust", weapons.panzerfaust, yaw=36, pitch=6, roll=52),
    *german("side_skirts", stores.side_skirts, yaw=38, pitch=10),
    *german("s_mines", _mines, yaw=10, pitch=10),
    *german("mg_42", weapons.machine_gun, yaw=42, pitch=10, roll=42),
    *german("tungsten_rounds", stores.tungsten_rounds, yaw=6, pitch=10, roll=-10),
    *german("gun_pods", stores.gun_pod, yaw=20, pitch=10, roll=38),
    *german("stg_44", weapons.stg_44, yaw=20, pitch=8, roll=46),
    *german("night_sight", stores.night_sight, yaw=118, pitch=8, behind=_red_glow),

    *american("ammo_crate", stores.ammunition, yaw=22, pitch=16),
    *american("sandbags", lambda: works.sandbag_wall(3, 6), yaw=28, pitch=16),
    *american("first_aid_kit", gear.first_aid_kit, yaw=18),
    *american("k_rations", gear.rations, yaw=16, pitch=18),
    *american("fifty_cal", artillery.heavy_machine_gun, yaw=48, pitch=10, roll=6),
    *american("walkie_talkie", gear.walkie_talkie, yaw=26, pitch=8, roll=-18),
    *american("thompson", weapons.thompson, yaw=22, pitch=8, roll=44),
    *american("hedge_cutter", stores.hedge_cutter, yaw=40, pitch=24),
    *american("hvar_rockets", lambda: stores.rocket_rack(3, YELLOW, STEEL), yaw=26, pitch=8,
              roll=40),
    *american("m2_flamethrower", _flamethrower, yaw=14, pitch=10, before=_lit_wand),
    *american("calliope", stores.calliope, yaw=54, pitch=12),
    *american("bombsight", stores.bombsight, yaw=22),

    *soviet("molotov", gear.petrol_bomb, yaw=0, pitch=10, roll=16, behind=_burning_rag),
    *Deck(RUSSIA).scene("greatcoat", moods.poster, _winter_gear),
    *soviet("heavy_shells", stores.heavy_shells, yaw=4),
    *soviet("entrenching_tool", _planted_spade, yaw=18, pitch=10),
    *soviet("ppsh", weapons.ppsh, pitch=8, roll=42),
    *soviet("tank_riders", stores.tank_riders, yaw=26, pitch=12),
    *soviet("rs_82", lambda: stores.rocket_rack(2, "#c2372a", "#8c9c6c"), yaw=20, roll=58),
    *soviet("pu_scope", lambda: _with_rounds(weapons.rifle(scope=True)), yaw=38, pitch=8, roll=46),
    *soviet("applique_armour", stores.bolted_armour, yaw=30, pitch=8, roll=5),
    *soviet("field_workshop", gear.toolbox, yaw=16),
    *soviet("guards_banner", _guards_banner, yaw=4, pitch=2, roll=-6),

    *japanese("bayonet", gear.bayonet, yaw=14, pitch=6, roll=50),
    *japanese("camouflage_net", stores.camouflage_net, yaw=12, pitch=6),
    *japanese("senninbari", gear.thousand_stitches, yaw=8, pitch=6),
    *japanese("smoke_candles", gear.smoke_candles, yaw=10, behind=_pouring_smoke),
    *japanese("type_99_bomb", lambda: ordnance.bomb("#8494a0"), pitch=8, roll=-48),
    *japanese("aa_mount", artillery.twin_mount, yaw=46, pitch=10),
    *japanese("magnetic_mine", ordnance.magnetic_mine, yaw=20, pitch=52),
    *japanese("field_glasses",
              lambda: stores.chart() + move(gear.binoculars(), y=.03, yaw=40, scale=1.2), yaw=16,
              pitch=36),
    *japanese("torpedo", ordnance.torpedo, yaw=42, pitch=10, roll=-40),
    *Deck(JAPAN).scene("tunnel_network", moods.poster, _tunnels),
    *japanese("gunto", gear.sword_and_scabbard, yaw=8, pitch=4),
]
