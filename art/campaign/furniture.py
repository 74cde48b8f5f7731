"""What frames the campaign map and lies over it."""
import math
import random
from functools import partial

from campaign.overcast import BODY, SHADE, cloud_bank
from catalogue import ATLAS, PNG, STAGE, Picture
from kit.draw import GOLD, INK, PAPER, RED, at, disc, fade, glow, line, outline, path, rect
from kit.ui import BLUE, metal, round_button, supply_crate
from scenery.sky import parachute

MAP_HALF_WIDTH = 512
LENS = math.tan(math.radians(30))
CAMERA_DISTANCES = {(960, 640): 436, (1136, 640): 425}  # 500 on every other stage


def _map_edge(w, h, y):
    """Where the map's left edge crosses a row of the screen. The camera looks 45 degrees down and never sideways."""
    depth = CAMERA_DISTANCES.get((w, h), 500) / (1 - (1 - 2 * y / h) * LENS)
    return w / 2 - MAP_HALF_WIDTH / (depth * LENS) * h / 2


def side_clouds(w, h):
    """Banks of cloud over the two corners that the map does not reach."""
    foot = next(y for y in range(h) if _map_edge(w, h, y) < -50)

    def corner(seed):
        rng, apex = random.Random(seed), _map_edge(w, h, 0)
        banks = [cloud_bank(rng, (apex - inset, -10), (-50 - inset, foot), size)
                 for inset, size in ((8, 24), (75, 32), (160, 40), (250, 44))]
        return path(outline([(apex, 0), (-50, foot), (-50, 0)]), SHADE) + "".join(banks)

    haze = rect(0, 0, w, h * .26, fade(BODY, (BODY, .75), (BODY, .2), (BODY, 0)))
    return (haze + corner(1) + at(w, 0, corner(2), flip=True)
            + rect(0, 0, w, h, glow((INK, 0), (INK, 0), (INK, .08), (INK, .5), radius=.78)))


def daily_reward(w, h):
    drop = parachute(0, -8, 21, PAPER, INK) + at(-3, 16, supply_crate(0, 0, 8), scale=.85)
    return round_button(w / 2, h * .46, w * .43, BLUE, at(1, 0, drop, scale=w / 92))


def exclamation(w, h):
    return round_button(w / 2, h * .46, w * .42, RED, line("M0,-8V1", PAPER, 4.4), disc(0, 7.5, 2.5, PAPER))


def piece_shadow(w, h):
    return disc(w * .48, h * .53, w * .46, glow(INK, INK, INK, (INK, .8), (INK, 0)))


def portrait_frame(colour, w, h):
    return rect(4, 4, w - 8, h - 8, None, INK, 8, r=4) + rect(4, 4, w - 8, h - 8, None, metal(colour), 5, r=4)


PICTURES = [
    Picture("side_map", "mapScreen", STAGE, PNG, side_clouds),
    Picture("daily_reward_icon", "mapScreen", (88, 92), ATLAS, daily_reward),
    Picture("daily_reward_exclamation", "mapScreen", (36, 38), ATLAS, exclamation),
    Picture("level_shadow", "3Dtextures", (128, 128), PNG, piece_shadow),
    Picture("portrait_frame_map", "3Dtextures", (64, 64), PNG, partial(portrait_frame, "#b4bcc0")),
    Picture("portrait_frame_map_owner", "3Dtextures", (64, 64), PNG, partial(portrait_frame, GOLD)),
]
