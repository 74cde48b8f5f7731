"""A whole bust on a 200 x 200 canvas; the body runs on to y = 300."""
from dataclasses import replace

from kit.draw import BRASS, PAPER, RED, at, disc, line, mix, path, rect
from people.faces import Complexion, hair_behind, head
from people.headgear import HEADGEAR, LEATHER
from people.person import shaded

TORSO = ("M-30,300C-30,240 -22,200 -2,188C20,178 46,168 62,152L122,160C136,172 162,180 182,190"
         "C200,204 208,250 210,300Z")
NEAR_COLLAR = "M62,146C72,162 92,174 110,180L88,204C70,192 56,176 52,160Z"
FAR_COLLAR = "M121,156C122,166 118,174 110,180L134,198C138,184 134,168 121,156Z"


def _torso(p, colour):
    folds = ("M-40,150H70L84,196C60,206 46,220 40,300H-40ZM112,190L150,204L120,214L116,300H108Z"
             "M172,226L186,300H166Z")
    seams = "M112,192V300M24,214C16,240 16,270 20,300M48,232h44v12l-22,7l-22,-7Z" \
            "M132,230h34v11l-17,7l-17,-7Z"
    shoulder = "M140,176C160,182 180,192 186,210C170,198 154,194 140,192Z"
    return shaded(p, TORSO, colour, folds, shoulder) + line(seams, p.tones(colour)[0], 1.6)


def _collar(p, colour):
    return shaded(p, NEAR_COLLAR, colour, "M40,140H64L76,210H40Z") + shaded(p, FAR_COLLAR, colour)


def _tunic(p, epaulette=None):
    """Every dress gives what lies under the neck and what lies over it."""
    buttons = "".join(disc(x, y, 3.2, BRASS, p.ink)
                      for x, y in ((117, 210), (117, 242), (117, 274), (70, 243), (149, 241)))
    board = path("M4,186L50,166L56,176L12,198Z", epaulette or p.tones(p.cloth)[0], p.ink, 1.4)
    return _torso(p, p.cloth) + buttons + board, _collar(p, p.cloth)


def _officer(p):
    body, collar = _tunic(p, BRASS)
    ribbons = "".join(rect(132 + i * 9, 214, 9, 7, colour, p.ink, .8)
                      for i, colour in enumerate((RED, PAPER, "#2c6396", BRASS)))
    tabs = path("M80,175L99,183L89,195L73,183ZM119,180L127,172L131,189Z",
                mix(p.frame, p.ink, .3), BRASS, 1.3)
    return body + ribbons, collar + tabs + disc(86, 184, 2.4, BRASS)


def _flying(p):
    fleece = ("M60,140C72,160 92,172 110,182L92,220C62,206 40,186 40,162Z"
              "M122,150C124,166 118,174 110,182L140,212C154,190 146,164 122,150Z")
    scarf = shaded(p, "M64,146C84,162 106,164 122,156L112,204L96,190Z", PAPER)
    return _torso(p, LEATHER), scarf + shaded(p, fleece, "#d8c090", "M30,140H58L76,220H30Z")


def _civilian(p):
    shirt = path("M66,152L122,160L130,200L114,260L80,200Z", PAPER, p.ink, 1.5)
    tie = path("M104,182h12l3,50l-6,16l-10,-16Z", "#7a2a30", p.ink, 1.5)
    return _torso(p, p.cloth) + shirt + tie, _collar(p, PAPER)


DRESSES = {"tunic": _tunic, "officer": _officer, "flying": _flying, "civilian": _civilian}


def bust(palette, person):
    p = replace(palette, cloth=person.cloth or palette.cloth)
    skin = Complexion(p, person.skin)
    body, collar = DRESSES[person.dress](p)
    neck = (path("M64,108C68,130 66,144 60,158L108,186L122,166L119,140Z", skin.shade, p.ink, 2)
            + path("M70,128C82,146 100,154 120,154L119,164C100,166 80,154 70,128Z", skin.deep))
    shoulders = body + neck + collar
    if person.woman:
        shoulders = at(14, 17, shoulders, scale=.87)
    svg = hair_behind(p, person) + shoulders + head(p, person) + HEADGEAR[person.headgear](p)
    return f'<g transform="matrix({person.broad} 0 0 1 {100 - 100 * person.broad:.1f} 0)">{svg}</g>'
