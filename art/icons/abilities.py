"""An icon for every ability, and the larger signs that play over a card when one strikes."""
import random
from functools import partial

from catalogue import ATLAS, Picture, frames
from icons import signs
from kit.draw import INK, PAPER, RED, at, disc, glow, mix, polar
from kit.ui import badge, glyph
from scenery.sky import billow

HARMS, PROTECTS, HEALS, MOVES, TRICKS = RED, "#2c6396", "#3f7d3a", "#b9791c", "#6c4490"
MOTIFS = {
    HARMS: {
        "artillery": signs.HOWITZER, "overrun": signs.BREACH, "machinegun": signs.BULLETS,
        "sniper": "sight", "flame": "flame", "bomb": "bomb", "shell": signs.BURST,
        "rocket": signs.ROCKET, "skull": signs.SKULL, "mine": signs.MINE,
        "sabotage": signs.DYNAMITE, "scorched": signs.WHEAT,
    },
    PROTECTS: {
        "armour": signs.ARMOUR, "evasion": signs.SWERVE, "flight": "plane",
        "airdefense": signs.PLANE_IN_SIGHT, "anchor": signs.ANCHOR, "fort": signs.PILLBOX,
        "shield": signs.DOME, "snow": signs.SNOWFLAKE,
    },
    HEALS: {
        "heal": "aid", "wrench": signs.SPANNER, "attack_up": signs.SWORD_PLUS,
        "defense_up": signs.SHIELD_PLUS, "promote": "advance", "medal": signs.MEDAL,
        "flag": signs.PENNANT,
    },
    MOVES: {
        "fast": signs.SIDESTEP, "deploy": signs.DEPLOY, "scout": signs.BINOCULARS,
        "reserve": "bolt", "slow": signs.HOURGLASS, "retreat": signs.RETREAT, "arrow": signs.GAP,
        "assault": signs.PARACHUTE, "single_use": signs.ONCE,
    },
    TRICKS: {
        "attack_down": signs.BROKEN_SWORD, "capture": signs.PADLOCK, "spy": signs.BLIND_EYE,
        "confusion": signs.SPIRAL, "swap": signs.SWAP, "poison": signs.DROP, "dice": signs.DIE,
    },
}
ANIMATED = ("arrow", "capture", "confusion", "medal", "mine", "poison", "promote", "retreat",
            "sabotage", "shield", "skull", "spy", "swap")


def icon(sign, colour, size, _):
    return badge(size / 2, size / 2, size, sign, colour)


def radiant_icon(sign, colour, size, _):
    aura = mix(colour, PAPER, .45)
    return (disc(size / 2, size / 2, size / 2, glow((aura, 1), (aura, 1), (aura, .8), (aura, 0)))
            + badge(size / 2, size / 2, size * .74, sign, colour))


def snowflake(size, _):
    return at(size / 2, size / 2, disc(0, 0, size / 2, glow(("#9fd3ff", .9), ("#9fd3ff", 0))),
              glyph(signs.SNOWFLAKE, size * .78, "#ffffff"))


def smoke_puff(size, _, phase):
    rng, spread = random.Random(4), .4 + .6 * phase ** .6
    puffs = [(*polar(rng.uniform(4, 33) * spread, angle), rng.uniform(9, 16) * spread)
             for angle in range(0, 720, 25)]
    return at(size / 2, size / 2, billow(puffs, mix(PAPER, INK, .2), PAPER, "#ffffff"),
              scale=size / 100, opacity=min(1, 2.2 * (1 - phase)))


def _pictures():
    for colour, motifs in MOTIFS.items():
        for name, sign in motifs.items():
            draw = partial(icon, sign, colour)
            yield Picture(f"ability_{name}", "shared", (24, 24), ATLAS, draw)
            yield Picture(f"ability_{name}_XL", "shared", (64, 64), ATLAS, draw)
            if name in ANIMATED:
                yield Picture(f"anim_{name}", "animIcons", (116, 116), ATLAS,
                              partial(radiant_icon, sign, colour))
    yield Picture("anim_snow", "animIcons", (48, 48), ATLAS, snowflake)
    yield from frames("anim_smoke_", 16, "animIcons", (170, 170), smoke_puff)


PICTURES = list(_pictures())
