"""Solid signs for `kit.ui.glyph`: path data within a radius of 36, whose overlaps make holes."""
import math

from kit.draw import outline, polar, star


def circle(x, y, radius):
    return f"M{x},{y - radius}a{radius},{radius} 0 1 0 .01,0Z"


def turned(points, degrees, x=0, y=0):
    cos, sin = polar(1, degrees)
    return outline((x + u * cos - v * sin, y + u * sin + v * cos) for u, v in points)


def symmetric(half):
    """A polygon from its right half."""
    return half + [(-x, y) for x, y in half[::-1]]


def plus(x, y, reach):
    arm = reach * .36
    return turned(symmetric([(arm, -reach), (arm, -arm), (reach, -arm), (reach, arm), (arm, arm),
                             (arm, reach)]), 0, x, y)


def arrow(length, degrees=0, x=0, y=0, head=20):
    """It points up before it is turned."""
    tip = -length / 2
    return turned(symmetric([(0, tip), (head, tip + head * 1.15), (head * .4, tip + head * 1.15),
                             (head * .4, -tip)]), degrees, x, y)


def _circling_arrow(start):
    sweep = range(start, start + 111, 10)
    end = start + 110
    return outline([polar(30, angle) for angle in sweep]
                   + [polar(39, end), polar(24, end + 48), polar(10, end)]
                   + [polar(19, angle) for angle in reversed(sweep)])


def _spiral():
    turns = range(0, 760, 15)
    return outline([polar(7 + angle * .037, angle) for angle in turns]
                   + [polar(angle * .037, angle) for angle in reversed(turns)])


def _snowflake():
    arm = [(3, -5), (3, -15), (12, -22), (9, -27), (3, -22), (3, -35)]
    edge = [(-x, y) for x, y in arm] + arm[::-1]
    return outline((x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a))
                   for a in (i * math.pi / 3 for i in range(6)) for x, y in edge)


def _small_plane(size):
    half = [(0, -30), (5, -22), (5, -12), (32, -2), (32, 6), (5, 4), (3, 20), (13, 25), (13, 30)]
    return outline((x * size, y * size) for x, y in symmetric(half))


_SWORD = symmetric([(0, -38), (7, -27), (7, 10), (17, 10), (17, 17), (4, 17), (4, 29), (7, 35)])
_BULLET = symmetric([(0, -31), (5, -23), (7, -11), (7, -8), (9, -6), (9, 29)])
_SHIELD = "M0,-33C10,-27 20,-25 28,-25C29,4 20,24 0,35C-20,24 -29,4 -28,-25C-20,-25 -10,-27 0,-33Z"
_STICK = [(-6, -14), (6, -14), (6, 32), (-6, 32)]

HOURGLASS = ("M-22,-32h44v7h-5C17,-10 6,-5 5,0C6,5 17,10 17,25h5v7h-44v-7h5C-17,10 -6,5 -5,0"
             "C-6,-5 -17,-10 -17,-25h-5ZM-10,-25C-10,-20 -8,-16 -6,-14H6C8,-16 10,-20 10,-25Z")
HOWITZER = ("M-14,-2L24,-32l8,10L4,4A17,17 0 0 0 -14,-2Z" "M-23,14l3,9L-35,30l-3,-7Z"
            + circle(-4, 16, 16) + circle(-4, 16, 6))
BREACH = (arrow(50, 90, -11, 0, 17) + "M12,-32h17v13h-17ZM12,19h17v13h-17Z"
          + turned([(-6, -5), (6, -5), (6, 5), (-6, 5)], 30, 27, -9)
          + turned([(-6, -5), (6, -5), (6, 5), (-6, 5)], -20, 29, 9))
SIDESTEP = outline(symmetric([(13, -7), (13, -22), (37, 0), (13, 22), (13, 7)]))
DEPLOY = arrow(50, y=-9, head=23) + "M-26,21h52v10h-52Z"
ARMOUR = _SHIELD + "".join(circle(x, y, 4) for x, y in ((0, -19), (-17, -14), (17, -14), (-13, 8),
                                                       (13, 8), (0, 22)))
SWERVE = "M-16,34C-16,14 12,16 12,6C12,-2 -14,4 -14,-14H-26L-7,-37L12,-14H0C0,-8 26,-14 26,6" \
         "C26,26 -2,24 -2,34Z"
BULLETS = "".join(turned(_BULLET, 0, x) for x in (-22, 0, 22))
BINOCULARS = ("M-22,-26h13l3,16h12l3,-16h13L33,6A17,17 0 0 0 4,6H-4A17,17 0 0 0 -33,6Z"
              + "".join(circle(x, 16, 15) + circle(x, 16, 8) for x in (-18, 18)))
PLANE_IN_SIGHT = circle(0, 0, 36) + circle(0, 0, 29) + _small_plane(.8)
PENNANT = "M-24,-33h7V34h-7ZM-14,-31C0,-38 12,-22 32,-28L21,-12L32,4C12,10 0,-6 -14,1Z"
SPANNER = turned(symmetric([(0, -18), (7, -22), (7, -37), (17, -29), (17, -15), (7, -5), (7, 32),
                            (3, 37)]), 42)
ANCHOR = (circle(0, -26, 9) + circle(0, -26, 4)
          + "M-4,-17h8v5h12v7H4V22Q17,20 21,10L15,9L28,-3L33,15L28,12Q20,31 0,36Q-20,31 -28,12"
            "L-33,15L-28,-3L-15,9L-21,10Q-17,20 -4,22V-5h-12v-7h12Z")
PILLBOX = "M-34,24L-28,-8C-24,-30 24,-30 28,-8L34,24ZM-20,-6v11h40v-11ZM-3,-3h6v5h-6Z"
MEDAL = "M-17,-35h34L8,-13H-8Z" + turned(star(26, .46), 0, 0, 13)
BURST = outline(star(37, .55, 9)) + outline(star(15, .5, 9))
ROCKET = turned(symmetric([(0, -42), (7, -32), (9, -20), (9, 10), (20, 24), (20, 33), (7, 26),
                           (4, 27), (0, 42)]), 45)
SWORD_PLUS = turned(_SWORD, 0, -11) + plus(19, -12, 15)
SHIELD_PLUS = _SHIELD + plus(0, -1, 17)
BROKEN_SWORD = (turned([(-7, -6), (0, -1), (7, -9)] + _SWORD[2:-2], 0, -8)
                + turned([(0, -18), (7, -7), (7, 8), (0, 14), (-7, 9), (-7, -7)], 48, 14, -21))
SKULL = ("M0,-32C34,-32 34,6 18,14V30H9V22H5V30H-5V22H-9V30H-18V14C-34,6 -34,-32 0,-32Z"
         + circle(-11, -5, 8) + circle(11, -5, 8) + "M0,5l5,10h-10Z")
PADLOCK = ("M-25,-6h50V31h-50ZM-18,-6V-16A18,18 0 0 1 18,-16V-6H10V-16A10,10 0 0 0 -10,-16V-6Z"
           "M-3,12A6,6 0 1 1 3,12L5,24H-5Z")
RETREAT = arrow(66, 180, 0, 2, 29)
MINE = ("M-34,26V14C-30,-2 30,-2 34,14V26ZM-28,15h56v4h-56ZM-7,-9h14v9h-14ZM-2,-32h4v20h-4Z"
        "M-21,-26l3,-3L-5,-13l-3,3ZM21,-26l-3,-3L5,-13l3,3Z")
DOME = ("M-35,20A35,42 0 0 1 35,20H27A27,34 0 0 0 -27,20ZM-30,23h60v6h-60Z"
        + turned(star(15), 0, 0, 6))
GAP = arrow(68, head=18) + "M-35,2h22v13h-22ZM13,2h22v13h-22Z"
BLIND_EYE = ("M-36,0Q0,-40 36,0Q0,40 -36,0Z" + circle(0, 0, 14) + circle(0, 0, 6)
             + turned([(-3.5, -38), (3.5, -38), (3.5, 38), (-3.5, 38)], 45))
SPIRAL = _spiral()
SWAP = _circling_arrow(190) + _circling_arrow(10)
DROP = ("M0,-36C10,-16 25,-4 25,10A25,24 0 0 1 -25,10C-25,-4 -10,-16 0,-36ZM-16,8Q-16,24 -2,27"
        "Q-10,18 -10,8Z")
DYNAMITE = ("".join(turned(_STICK, 0, x) for x in (-15, 0, 15)) + "M-21,4h42v7h-42Z"
            + "M-2,-14Q-2,-26 10,-28v4Q2,-23 2,-14Z" + turned(star(11, .45, 6), 0, 20, -25))
ONCE = circle(0, 0, 35) + circle(0, 0, 28) + "M-3,-20H7V12H13V20H-13V12H-5V-8L-13,-5V-13Z"
WHEAT = ("M-2,8h4V36h-4ZM0,-38Q9,-28 0,-17Q-9,-28 0,-38Z"
         + "".join(f"M{side},{y}q{side * 20},0 {side * 20},-19q{side * -20},2 {side * -20},19Z"
                   for y in (-7, 8, 23) for side in (-1, 1)))
DIE = ("M-19,-27h38q8,0 8,8v38q0,8 -8,8h-38q-8,0 -8,-8v-38q0,-8 8,-8Z"
       + "".join(circle(x, y, 5.5)
                 for x, y in ((0, 0), (-14, -14), (14, 14), (14, -14), (-14, 14))))
PARACHUTE = ("M-32,-4C-32,-42 32,-42 32,-4ZM-32,-1h6L-3,22h-5ZM32,-1h-6L3,22h5ZM-2,-1h4v20h-4Z"
             "M-9,23h18v12h-18Z")
SNOWFLAKE = _snowflake()
WATCH = (circle(0, 6, 29) + circle(0, 6, 22) + "M-3,-11h6V4L15,13L11,18L-3,8Z"
         + "M-8,-35h16v6H3v6H-3v-6H-8Z")
CARDS = (turned([(-15, -23), (-2, -23), (-10, 23), (-15, 23)], -20, -15, 4)
         + turned([(15, -23), (2, -23), (10, 23), (15, 23)], 20, 15, 4)
         + "M-17,-28h34v52h-34Z" + turned(star(14), 0, 0, -1))
HELMET = "M-36,18L-30,9C-32,-36 32,-36 30,6L37,12C10,8 -10,20 -36,18Z" + turned(star(11), 0, 2, -7)
TANK = ("M-14,-4L-10,-19H8L12,-14H37v5H14L15,-4ZM-31,-1H27L35,9H-35Z"
        "M-34,12H34L25,26H-25Z" + "".join(circle(x, 19, 4) for x in (-20, -7, 7, 20)))
DISPATCH = "M-31,-21H31L0,5ZM-32,-15L0,12L32,-15V22H-32Z"
