"""Each lesson is a board that stands still and a clip that the game lays over it, both drawn in the board's units."""
import random
from functools import partial
from xml.etree import ElementTree

from catalogue import ATLAS, PNG, Picture, data_path
from icons.signs import HOURGLASS
from kit.draw import BRASS, GOLD, INK, RED, at, clip, fade, glow, grain, line, path, rect
from kit.ui import AMBER, BLUE, badge, canvas, chamfer, crossed_blades, glyph, metal, plate, round_button, well
from people.bust import bust
from people.cast import CAST
from terrain.ground import crater, mottled
from terrain.plan import strew
from tutorial.pieces import IMPROVED, WHITE, WOUNDED, arrow, burst, card, change, commander, cost, finger, halo, socket

WIDTH, HEIGHT = 640, 380
SAND = "#8a6c44"
RIFLEMEN, TANK, ENEMY = "gi_riflemen", "sherman", "grenadiers"


def _board(land_x, front_y, *body):
    """The desk and the field of a battle in small, in a steel frame."""
    rng, window = random.Random(land_x), chamfer(14, 11, WIDTH - 28, HEIGHT - 27, 10)
    craters = [crater(rng, x, y, rng.uniform(5, 10), SAND) for x, y in strew(rng, WIDTH, HEIGHT, 12)]
    trench = line(f"M0,{front_y}H{WIDTH}", "#33291f", 12) + line(f"M0,{front_y}H{WIDTH}", "#a08f62", 7, dash="15 2.5")
    ground = clip(path(window, INK), mottled("#8f7448", "#a08858", "#7a603a")(rng, WIDTH, HEIGHT), *craters, trench,
                  rect(0, 0, WIDTH, HEIGHT, glow((INK, .1), (INK, .5), radius=.8)),
                  rect(0, 0, land_x, HEIGHT, glow("#46524a", "#1b211f", radius=.85)),
                  rect(land_x - 3, 0, 6, HEIGHT, metal(BRASS), INK), rect(0, 0, WIDTH, HEIGHT, grain()))
    return (plate(5, 2, WIDTH - 10, HEIGHT - 9, cut=16, rivets=False, depth=2) + ground + line(window, INK, 3)
            + "".join(body))


def _towards(start, end, share):
    return tuple(a + (b - a) * share for a, b in zip(start, end))


def _dragged(name, start, end, stats=None):
    """The frames in which a finger takes a card from the hand to a place."""
    def carried(share):
        x, y = _towards(start, end, share)
        return card(name, x, y - 4, 84, stats, turn=5) + finger(x + 8, y + 2, True)
    return [card(name, *start, 78, stats) + finger(start[0] + 14, start[1] + 4), *map(carried, (0, .3, .6, .9))]


def movement():
    hand, target, stats = (245, 298), (465, 298), (2, 3)
    board = _board(310, 205, canvas(26, 232, 270, 128), card(TANK, 75, 298, 78, (3, 2)),
                   card("bar_gunner", 160, 298, 78, (3, 2)), socket(*hand, 78), well(26, 26, 270, 192, 8),
                   cost(68, 122, 1), arrow(118, 122, 40), card(RIFLEMEN, 218, 122, 126, stats),
                   *(socket(x, y, 78) for x in (370, 465, 560) for y in (120, 298)), card(ENEMY, 370, 120, 78, stats))
    drag = [socket(*target, 78, lit=i > 0) + frame for i, frame in enumerate(_dragged(RIFLEMEN, hand, target, stats))]
    placed = card(RIFLEMEN, *target, 78, stats, waiting=True)
    return board, [*drag, halo(*target, 68) + placed, placed]


def combat():
    def duel(lunge, own=(4, 4), enemy=(2, 3), colour=WHITE):
        return ((card(ENEMY, 395, 150, 78, enemy, colour=colour) if enemy else "")
                + card(TANK, 395, 292 - lunge, 78, own, 2, colour))

    def raid(lunge, hit_points=9, colour=WHITE):
        return commander(525, 80, hit_points, colour) + card(RIFLEMEN, 535, 292 - lunge, 78, (2, 3))

    legend = (card(TANK, 160, 142, 168, (4, 4), 2) + line("M105,258V296M214,258V296", GOLD, 3)
              + round_button(105, 320, 30, RED, crossed_blades(38)) + badge(214, 320, 64, "shield", BLUE))
    board = _board(310, 221, legend, socket(395, 150, 78), socket(395, 292, 78), socket(535, 292, 78))
    won = duel(0, (4, 2), None, WOUNDED)
    return board, [raid(0) + duel(0), raid(0) + duel(0) + arrow(395, 222, 34, -90), raid(0) + duel(45),
                   raid(0) + duel(75) + burst(395, 170, 46),
                   raid(0) + duel(0, (4, 2), (2, 0), WOUNDED) + change(395, 130, -4) + change(395, 272, -2),
                   won + raid(0) + arrow(535, 180, 50, -90), won + raid(70), won + raid(140) + burst(530, 100, 40),
                   won + raid(0, 7, WOUNDED) + change(535, 150, -2), won + raid(0, 7, WOUNDED)]


def lanes():
    attack_y, support_y, stats = 232, 319, (2, 3)

    def lane(y, colour, sign):
        return (well(26, y - 38, 270, 76, 8) + round_button(72, y - 1, 28, colour, sign)
                + line(f"M116,{y}H240", GOLD, 3, dash="8 6") + arrow(262, y, 34))

    board = _board(310, 183, card(RIFLEMEN, 85, 102, 108, stats, waiting=True), arrow(161, 102, 34),
                   card(RIFLEMEN, 237, 102, 108, stats), lane(attack_y, RED, crossed_blades(34)),
                   lane(support_y, AMBER, glyph(HOURGLASS, 34)), card(ENEMY, 465, 132, 62, stats),
                   *(socket(x, y, 60) for x in (375, 465, 555) for y in (attack_y, support_y)))

    def unit(y, waiting=False):
        return card(RIFLEMEN, 465, y, 62, stats, waiting=waiting)

    waits, lit = unit(support_y, True), socket(465, attack_y, 60, lit=True)
    return board, [waits, waits, lit + waits + arrow(465, attack_y, 40, -90), lit + unit(295), lit + unit(262),
                   unit(attack_y), unit(attack_y) + burst(465, 206, 15), unit(attack_y)]


def order():
    strike, crate, enemy_at, own_at = (210, 300), (296, 300), (440, 208), (560, 306)
    choices = [well(x - 50, 26, 100, 112, 8) + burst(x, 68, 8 + points * 8) + cost(x, 116, points)
               for points, x in enumerate((76, 182, 288), 1)]
    board = _board(352, 258, *choices, canvas(160, 236, 184, 124), socket(*enemy_at, 74), socket(*own_at, 74),
                   card("artillery_strike", 86, 256, 116, turn=-4))
    enemy, hurt = card(ENEMY, *enemy_at, 76, (2, 3)), card(ENEMY, *enemy_at, 76, (2, 1), colour=WOUNDED)
    own, armed = card(RIFLEMEN, *own_at, 76, (2, 3)), card(RIFLEMEN, *own_at, 76, (4, 4), colour=IMPROVED)
    held = card("ammo_crate", *crate, 78, (2, 1))
    return board, [*(enemy + own + held + frame for frame in _dragged("artillery_strike", strike, (440, 220))),
                   enemy + own + held + burst(440, 212, 44), hurt + own + held + change(440, 195, -2),
                   *(hurt + own + frame for frame in _dragged("ammo_crate", crate, own_at, (2, 1))),
                   hurt + halo(*own_at, 64) + armed, hurt + armed]


def promotion():
    place, tiers = (420, 222), {1: (2, 3), 2: (4, 5), 3: (5, 8)}
    ladder = [card(RIFLEMEN, 72, 416 - tier * 114, 76, stats, tier) for tier, stats in tiers.items()]
    steps = [arrow(160, y - 18, 30, -90) + cost(160, y + 18, points) for points, y in ((1, 245), (2, 131))]
    board = _board(212, 60, *ladder, *steps, socket(*place, 176))

    def unit(tier):
        return card(RIFLEMEN, *place, 170, tiers[tier], tier, IMPROVED if tier > 1 else WHITE)

    def promoted(tier):
        return [unit(tier - 1) + finger(470, 250), unit(tier - 1) + finger(440, 225, True),
                halo(*place, 144) + unit(tier), unit(tier), unit(tier)]
    return board, [unit(1), *promoted(2), *promoted(3)]


def speech_panel(w, h):
    """The game writes across its middle four fifths; the tail points at the sergeant."""
    balloon = (f"M52,4H{w - 52}q14,0 14,14V{h * .3}L{w - 4},{h * .2}L{w - 38},{h * .58}V{h - 20}q0,14 -14,14"
               "H52q-14,0 -14,-14V18q0,-14 14,-14Z")
    return (at(0, 3, path(balloon, INK, opacity=.5)) + path(balloon, fade("#fff6d8", "#f0dca4"), INK, 3)
            + path(balloon, grain()))


def sergeant(w, h):
    return at(w + 2, h - 290, bust(*CAST["rourke"]), scale=1.14, flip=True)


def _lesson_pictures(record, lesson):
    """The clip's corner is the one that the step's record gives."""
    folder = f"tutorial/{record.get('sku')}"
    left, top = WIDTH * int(record.get("animPosX")) // 100, HEIGHT * int(record.get("animPosY")) // 100
    board, frames = lesson()
    yield Picture(record.get("bg"), folder, (WIDTH, HEIGHT), PNG, lambda _w, _h: board)
    for index, frame in enumerate(frames):
        yield Picture(f"{record.get('anim_bg')}_{index:02}", folder, (WIDTH - left, HEIGHT - top), ATLAS,
                      partial(lambda svg, _w, _h: svg, at(-left, -top, frame)))


_RECORDS = ElementTree.parse(data_path("data/definitions/tutorial.xml")).getroot()
PICTURES = [
    Picture("tutorial_panel_conversation", "tutorial", (600, 128), PNG, speech_panel),
    Picture("tutorial_soldier", "tutorial", (244, 300), PNG, sergeant),
    *(picture for record, lesson in zip(_RECORDS, (movement, combat, lanes, order, promotion))
      for picture in _lesson_pictures(record, lesson)),
]
