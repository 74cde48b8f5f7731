"""The head under the hat: skull, features, hair and what is worn on the face."""
from kit.draw import BRASS, PAPER, at, clip, disc, fade, line, mix, path
from people.headgear import SHOWS_HAIR
from people.person import shaded

WOMANS_FACE = ("M62,58C70,34 126,30 136,60C139,70 140,78 139,85C138,89 137,91 137,94"
               "C139,99 140,104 139,110C137,122 132,136 125,146C121,152 114,152 108,150"
               "C94,146 80,138 73,128C68,122 66,116 64,110Z")
BROWS = {
    "stern": "M87,87C95,82 106,84 115,88L113,91C105,88 96,86 87,89Z"
             "M121,89C128,85 135,83 141,85L139,88C134,87 128,89 123,92Z",
    "calm": "M87,88C94,81 105,81 113,84L112,87C104,85 95,85 87,90Z"
            "M123,85C128,82 136,81 141,85L139,87C134,85 128,86 124,88Z",
}
FINE_BROWS = "M89,86C95,81 105,82 112,86M124,86C128,83 134,82 138,84"


class Complexion:
    def __init__(self, palette, skin):
        self.body, self.ink = skin, palette.ink
        self.shade = mix(mix(skin, "#8a3c28", .5), palette.high, .2)
        self.deep = mix(mix(skin, "#5a2018", .7), palette.ink, .4)
        self.lit = mix(skin, palette.sun, .5)


def _mans_face(jaw):
    return (f"M62,58C70,34 126,30 136,60C139,70 141,78 140,85C139,89 137,91 137,94"
            f"C139,99 141,103 140,109C138,118 {135 + jaw * .5},126 {134 + jaw * .5},134"
            f"C{133 + jaw * .4},142 132,148 129,153C124,158 112,159 104,157"
            f"C{92 - jaw},{154 + jaw * .4} {78 - jaw * .6},{145 + jaw} {71 - jaw * .3},{134 + jaw}"
            f"C68,126 66,118 64,110Z")


def _modelling(person, skin):
    """The planes of light and shade on the face."""
    brim = "" if person.headgear in SHOWS_HAIR else "M50,30H150V82C130,78 104,80 86,87H50Z"
    if person.woman:
        side = "M50,30H84C78,60 78,90 81,108C84,126 94,142 110,154L50,170Z"
        return (path(side, skin.shade) + path(brim, skin.shade)
                + path("M89,91C96,86 106,87 112,92L108,96ZM123,92L138,88L137,95Z", skin.shade)
                + disc(97, 114, 9, "#d8584c", squash=.7, opacity=.22))
    side = "M50,30H88C84,60 82,98 88,108C96,114 95,122 93,128C92,138 98,148 106,160L50,170Z"
    sockets = ("M86,87C94,84 106,85 114,88C115,95 114,100 112,104C108,98 98,101 89,97Z"
               "M121,89L140,85L137,97C132,99 127,99 124,100Z")
    lights = "M97,104C102,105 106,105 108,106L101,113ZM113,148C118,147 124,147 127,146" \
             "C125,153 117,154 113,148Z"
    return "".join(path(d, skin.shade) for d in (side, brim, sockets)) + path(lights, skin.lit)


def _nose(person, skin):
    side = ("M113,88C116,98 117,106 118,112C120,116 124,117 127,116L121,123C116,123 110,121 107,117"
            "C106,112 111,108 112,102Z")
    ridge = "M122,95C124,102 127,108 128,113C128,116 126,118 123,119M110,118q3,-2 7,1"
    nose = (path(side, skin.shade, opacity=.55 if person.woman else 1)
            + path("M118,93L125,112L121,112Z", skin.lit) + line(ridge, skin.deep, 1.4))
    return at(116, 92, at(-116, -92, nose), scale=person.nose * (.84 if person.woman else 1))


def _eyes(person, skin):
    lift = 4 * person.eyes * (1.3 if person.woman else 1)
    near, far = f"M91,94c5,{-lift} 13,{-lift} 18,1", f"M124,95c3,{-lift} 9,{-lift - 1} 13,-2"
    whites = path(f"{near}c-6,{lift * .7} -13,{lift * .7} -18,-1Z"
                  f"{far}c-3,{lift} -9,{lift} -13,2Z", mix(PAPER, skin.shade, .15))
    pupils = "".join(disc(x, 93.8, 3.3, mix(person.hair, skin.ink, .65))
                     + disc(x + 1.1, 92.9, .8, PAPER) for x in (102.5, 132))
    svg = whites + clip(whites, pupils) + line(near + far, skin.ink, 2.3 if person.woman else 1.7)
    brow_colour = mix(person.hair, skin.ink, .45)
    if person.woman:
        return (svg + line("M91,94l-3,-2.5M137,93l2,-2", skin.ink, 1.6)
                + line(FINE_BROWS, brow_colour, 1.9))
    return svg + path(BROWS["stern" if person.mood in ("stern", "shout") else "calm"], brow_colour)


def _mouth(person, skin):
    if person.mood == "shout":
        return (path("M103,133C110,127 122,126 129,130C128,142 122,147 115,146"
                     "C108,145 104,140 103,133Z",
                     "#4a1414", skin.deep, 1.5)
                + path("M105,132C112,128 121,128 127,130L126,134C119,132 112,132 106,135Z", PAPER))
    if person.woman:
        corner = 127 if person.mood == "smile" else 130
        return (path(f"M105,{corner}Q113,125 118,127.5Q122,125 127,{corner - 1}"
                     f"C124,138 111,139 105,{corner}Z", "#b8403c")
                + line(f"M104,{corner}Q117,133 127,{corner - 1}", skin.deep, 1.3))
    lip = path("M108,140C114,142 121,142 127,139C125,146 113,147 108,140Z", skin.shade)
    if person.mood == "smile":
        return (lip + path("M101,128C111,131 122,131 130,128C126,141 108,142 101,128Z", PAPER,
                           skin.deep, 1.6) + line("M103,121q-5,4 -5,10", skin.deep, 1.1))
    corner = 134 if person.mood == "stern" else 131
    return lip + line(f"M103,{corner}C110,133 115,131 119,132C122,131 126,132 129,{corner - 2}",
                      skin.deep, 1.8)


def hair_behind(palette, person):
    """The hair that falls behind the neck."""
    shapes = {
        "bun": "M58,56C30,40 18,84 50,88Z",
        "bob": "M50,70C36,100 38,130 50,144C66,152 110,150 138,138C150,120 148,90 140,64Z",
        "curls": "M50,64C34,78 40,92 34,104C26,120 34,128 34,138C40,156 62,156 76,150L130,146"
                 "C148,146 156,130 150,118C154,100 146,84 140,62Z",
    }
    if person.hairdo not in shapes:
        return ""
    return shaded(palette, shapes[person.hairdo], person.hair, "M60,60H136V170H56Q44,120 60,60Z")


def _hair(palette, person):
    hair, strands = person.hair, mix(person.hair, palette.ink, .55)
    if person.woman:
        crown = "C46,44 70,26 100,27C128,26 146,48 142,80" if person.headgear == "bare" \
            else "C50,52 70,42 100,42C128,42 144,56 142,80"
        shape = (f"M50,84{crown}C134,72 126,64 120,56C110,72 92,76 80,84"
                 "C76,96 74,108 70,122C56,116 50,100 50,84Z")
        svg = shaded(palette, shape, hair, "M40,40H70C62,70 62,100 72,130H40Z",
                     "M78,62C88,52 100,48 112,48C104,58 90,64 78,68Z")
        svg += line("M116,54C102,66 80,68 68,92M104,50C84,54 64,66 60,98", strands, 1)
        if person.hairdo == "braid":
            svg += "".join(disc(62 + i * 1.6 + i % 2 * 4, 120 + i * 11, 9 - i * .4, hair,
                                palette.ink, 1.6)
                           for i in range(8, -1, -1))
        return svg
    temple = path("M52,72C50,92 54,108 62,120L66,104H74C76,92 78,82 80,70Z", hair, palette.ink, 1.2)
    if person.hairdo == "bald" or person.headgear not in SHOWS_HAIR:
        return temple
    top = "C46,44 70,27 98,27C124,24 144,38 140,66" if person.headgear == "bare" \
        else "C50,56 70,44 98,44C124,42 142,50 140,68"
    shape = f"M52,84{top}C128,56 104,62 88,58C84,66 82,74 78,82Z"
    return (temple + shaded(palette, shape, hair, "M40,30H80C70,50 72,70 80,90H40Z")
            + line("M88,57C96,46 116,42 134,50M84,54C76,56 66,64 60,76", strands, 1))


def _beard(hair, ink):
    shape = ("M70,104L76,104C80,118 88,126 98,128C104,122 112,121 119,124C125,121 131,123 136,122"
             "C140,146 132,168 116,170C94,168 68,146 70,104Z")
    shade = "M70,104L76,104C80,118 86,124 93,127C92,144 100,160 112,169C90,164 68,146 70,104Z"
    return (path(shape, hair, ink, 1.2) + path(shade, ink, opacity=.3)
            + line("M104,135C112,131 122,132 129,134", ink, 2)
            + line("M108,146l2,12M117,147v14M126,145l-2,12", ink, 1, opacity=.4))


def _corded(d, colour, ink, width):
    return line(d, ink, width + 2.3) + line(d, colour, width)


# Each takes the colours of the hair and of the ink.
EXTRAS = {
    "beard": _beard,
    "moustache": lambda hair, ink: path(
        "M118,122C110,120 101,126 97,136C105,134 113,132 119,128C123,131 129,133 135,133"
        "C132,125 125,120 118,122Z", hair, ink, .8),
    "goatee": lambda hair, ink: path(
        "M106,142C112,146 122,146 128,141C130,154 126,168 119,176C110,168 105,154 106,142Z",
        hair, ink, 1),
    "pencil": lambda hair, ink: line("M105,129Q111,125 117,126M121,126Q126,125 129,128", hair, 2.4),
    "stubble": lambda hair, ink: path(
        "M72,110C82,124 92,128 102,126C112,121 126,121 135,124L129,153C112,164 80,150 72,132Z",
        hair, opacity=.25),
    "lines": lambda hair, ink: line(
        "M106,117C101,122 99,128 99,136M90,101C95,103 101,103 106,101M88,95l-5,2M127,101l7,-1",
        ink, .9, opacity=.5),
    "scar": lambda hair, ink: line("M93,102L98,122M92,109l5,-2M94,116l5,-2", "#8c3a2c", 1.3),
    "freckles": lambda hair, ink: "".join(
        disc(x, 105 + x * 7 % 6, .7, "#9a5430") for x in (94, 97, 101, 104, 108, 131, 134)),
    "glasses": lambda hair, ink: (
        disc(101, 95, 11, None, ink, 1.6) + disc(131, 95, 8.5, None, ink, 1.6, squash=1.25)
        + line("M112,93q5,-3 10,0M90,93L66,92", ink, 1.6)),
    "monocle": lambda hair, ink: (
        disc(101, 95, 10.5, None, BRASS, 2) + line("M92,101C84,130 88,160 96,186", BRASS, 1)),
    "eyepatch": lambda hair, ink: (
        line("M64,100L138,76", ink, 2.2) + path("M89,90L112,85C114,108 90,110 89,90Z", ink)),
    "pipe": lambda hair, ink: (
        _corded("M124,134Q134,148 148,148", "#3a2a24", ink, 2.5)
        + path("M143,132h15v13q-2,9 -9,8q-6,-1 -6,-8Z", "#7a4424", ink, 1.5)),
    "headphones": lambda hair, ink: (
        _corded("M62,96C56,70 60,50 72,36", "#55565a", ink, 4)
        + line("M62,116C52,150 70,180 60,230", ink, 2)
        + disc(63, 102, 13, "#34343a", ink, 2, squash=1.25)
        + disc(61, 102, 6.5, "#8d9490", ink, 1, squash=1.25)),
    "strap": lambda hair, ink: _corded("M72,92C76,122 90,150 112,158", "#7a5634", ink, 3.2),
}


def head(palette, person):
    skin = Complexion(palette, person.skin)
    face = WOMANS_FACE if person.woman else _mans_face(person.jaw)
    flesh = fade(skin.body, skin.body, mix(skin.body, skin.shade, .35))
    ear = (path("M68,98C64,89 55,90 55,99C55,108 60,118 68,118Z", skin.shade, skin.ink, 1.2)
           + line("M64,100C60,94 57,100 63,110", skin.deep, 1.6))
    return (path(face, skin.ink, skin.ink, 2.6)
            + clip(path(face, "#000"), path(face, palette.sun), at(-2.2, 0, path(face, flesh)),
                   _modelling(person, skin))
            + _nose(person, skin) + _eyes(person, skin) + _mouth(person, skin)
            + _hair(palette, person) + ("" if person.woman else ear)
            + "".join(EXTRAS[name](person.hair, skin.ink) for name in person.extras))
