"""Helmets and hats, on the bust's 200 x 200 canvas. Each takes a palette."""
from functools import partial

from kit.draw import BRASS, GOLD, PAPER, at, clip, disc, emblem, line, mix, outline, path, star
from people.person import shaded

POT = ("M39,102C42,94 42,84 43,72C45,36 70,18 98,18C128,18 146,40 148,66L155,77"
       "C130,72 104,73 84,81C70,88 58,100 39,102Z")
FLARED = ("M36,112C42,100 43,88 44,72C45,36 70,19 98,19C126,19 144,38 146,64L157,77"
          "C132,73 104,73 88,77C78,82 76,100 66,106C56,110 46,112 36,112Z")
RIMLESS = ("M47,100C40,50 62,20 98,20C126,20 146,40 146,76C126,71 100,73 84,80"
           "C72,88 62,98 47,100Z")
LEATHER = "#6a4228"


def _badge(p, x, y, radius):
    """The badge of the faction's army."""
    if p.mark == "roundel":
        return at(x, y, path(outline(star(radius)), GOLD, p.ink, 1))
    return at(x, y, emblem(p.mark, radius))


def helmet(p, shape=POT):
    shadow = "M30,120V10H92C70,26 66,52 76,68C100,62 130,62 160,70V80H90L70,120Z"
    glint = "M108,26C124,28 136,42 138,56C128,52 120,52 112,52C114,42 113,34 108,26Z"
    return (shaded(p, shape, p.paint, shadow, glint) + disc(66, 58, 2.2, p.ink)
            + line("M45,84C70,70 110,58 146,63", p.tones(p.paint)[0], 1.6))


def netted_helmet(p):
    net = "".join(f"M{x},10q-6,50 40,100M{x + 30},10q-50,30 -70,100" for x in range(0, 190, 11))
    return helmet(p) + clip(path(POT, "#000"), line(net, p.ink, 1, opacity=.45))


def captains_helmet(p):
    return helmet(p) + path("M117,40l6,.5v19l-6,-.5ZM127,41l5,1v18l-5,-.6Z", PAPER, p.ink, 1)


def starred_helmet(p):
    return helmet(p) + _badge(p, 124, 50, 10)


def peaked_cap(p, crown=None):
    top = ("M58,66C48,60 36,52 37,44C44,30 96,12 128,14C146,16 156,26 154,34"
           "C150,44 144,50 140,58Z")
    band = "M57,62C80,52 116,48 141,53L141,70C116,66 84,72 59,84Z"
    peak = "M78,76C100,65 130,64 142,68C150,72 157,78 158,83C138,86 104,78 78,78Z"
    cord = "M74,73C96,62 124,60 141,64"
    return (shaded(p, top, crown or p.cloth, "M30,40C60,46 90,36 112,30C100,40 92,50 92,70H30Z",
                   "M70,28C90,18 126,12 146,22C120,20 96,24 70,32Z")
            + shaded(p, band, p.ink if crown else mix(p.frame, p.ink, .25), "M50,50H88V90H50Z")
            + shaded(p, peak, "#2b2a2e", light="M112,70C126,68 140,71 148,77C136,75 124,73 112,72Z")
            + line(cord, BRASS, 3.2) + line(cord, p.ink, 3.2, dash=".8 2.6", opacity=.6)
            + disc(73, 73, 3.2, BRASS, p.ink) + disc(121, 41, 10, BRASS, p.ink, 1.2)
            + at(121, 41, emblem(p.mark, 8)))


def field_cap(p):
    crown = "M54,84C50,50 66,27 100,25C124,25 138,38 142,68C116,64 84,70 54,84Z"
    peak = "M86,73C104,64 130,63 142,66L160,80C138,84 108,76 86,76Z"
    return (shaded(p, crown, p.cloth, "M40,20H96C80,36 78,56 82,90H40Z")
            + line("M100,26C106,40 108,52 108,64", p.tones(p.cloth)[0], 1.2)
            + line("M58,78C84,65 116,59 141,62", LEATHER, 4.5) + shaded(p, peak, p.cloth)
            + _badge(p, 123, 47, 9))


def sun_cap(p):
    """A field cap with flaps that shade the neck."""
    flaps = "M56,78L78,72C76,100 76,124 72,142C60,142 46,136 38,128C48,112 52,96 56,78Z"
    return (shaded(p, flaps, p.cloth, "M30,70H62L52,150H30Z")
            + line("M66,80L58,138", p.ink, 1.2) + field_cap(p))


def side_cap(p):
    crown = "M54,66L52,40C74,34 104,22 126,15C136,28 142,46 141,62C112,56 80,58 54,66Z"
    flap = "M53,68L52,52C80,50 108,42 130,34L141,62C112,57 80,60 53,68Z"
    return (shaded(p, crown, p.cloth, "M40,60V44C80,40 110,28 127,18L130,40Z")
            + shaded(p, flap, p.cloth, "M40,40H76L80,80H40Z") + _badge(p, 126, 47, 8))


def fur_hat(p):
    fur = "#8d8378"
    flap = "M46,92C40,76 42,52 48,38C58,33 70,34 78,38L82,80C72,88 58,94 46,92Z"
    front = ("M78,79C74,64 75,46 80,35C100,28 130,28 146,35C151,48 151,64 147,76"
             "C124,71 100,73 78,79Z")
    tufts = "".join(f"M{x},{y + x * 7 % 9}l-1.5,5" for x in range(52, 146, 7) for y in (40, 57))
    return (shaded(p, "M52,60C48,30 72,17 100,17C126,17 142,28 142,56Z", p.cloth,
                   "M40,10H90L76,60H40Z")
            + shaded(p, flap, fur, "M30,30H62L68,100H30Z")
            + shaded(p, front, fur, "M70,30H90C86,46 88,60 92,68L150,68V82H70Z")
            + line(tufts, p.ink, 1, opacity=.35) + _badge(p, 119, 51, 11))


def _hood(p, colour):
    shape = ("M50,112C40,60 60,27 98,26C126,26 142,46 142,74C120,68 96,70 84,80"
             "C80,100 80,122 76,138C64,136 54,126 50,112Z")
    return (shaded(p, shape, colour, "M30,20H92C72,36 68,60 72,150H30Z")
            + disc(64, 102, 11, mix(colour, p.ink, .5), p.ink, 2, squash=1.25)
            + disc(64, 102, 5, colour, p.ink, 1, squash=1.25))


def flying_helmet(p):
    def lens(x, radius, squash):
        return (disc(x, 55, radius, "#7fc0d0", p.ink, 6, squash=squash)
                + disc(x, 55, radius, None, BRASS, 3, squash=squash)
                + line(f"M{x - 4},59l8,-9", p.sun, 2.5))
    return (_hood(p, LEATHER) + line("M48,72C62,62 76,58 92,56", p.ink, 8)
            + lens(134, 9.5, 1.15) + lens(106, 14, .85))


def tank_helmet(p):
    ribs = "M66,66C66,48 76,34 88,30M92,62C92,46 98,34 106,28M120,60C122,48 120,38 116,32"
    brow = "M86,73C102,64 124,63 140,68"
    return _hood(p, "#3c3a3c") + "".join(line(d, p.ink, 13) + line(d, "#625e5e", 9)
                                         for d in (ribs, brow))


def beret(p):
    shape = "M54,72C34,70 30,52 44,40C66,22 112,16 138,28C150,36 148,50 141,62C112,54 80,58 54,72Z"
    return (shaded(p, shape, "#7a2a30", "M20,48C50,60 90,46 150,50V80H20Z")
            + line("M56,71C80,58 112,54 140,61", p.ink, 5) + disc(124, 42, 7, BRASS, p.ink, 1.4))


def flat_cap(p):
    tweed = "#6c6252"
    crown = "M52,78C40,60 52,34 92,30C122,28 146,44 152,62C120,58 84,64 52,78Z"
    return (shaded(p, "M88,70C108,60 136,58 148,62L160,76C138,80 110,74 88,74Z", tweed)
            + shaded(p, crown, tweed, "M30,50C60,62 100,50 160,56V90H30Z"))


HEADGEAR = {
    "bare": lambda p: "", "pot": helmet, "flared": partial(helmet, shape=FLARED),
    "netted": netted_helmet, "captain": captains_helmet, "starred": starred_helmet,
    "cap": peaked_cap, "naval": partial(peaked_cap, crown="#eee8d8"), "field cap": field_cap,
    "side cap": side_cap, "fur": fur_hat, "flying": flying_helmet, "tanker": tank_helmet,
    "sun cap": sun_cap, "rimless": partial(helmet, shape=RIMLESS), "beret": beret,
    "flat cap": flat_cap,
}
SHOWS_HAIR = ("bare", "side cap", "beret")
