"""Every aircraft, by name. Each is a function that builds its model."""
from functools import partial

from kit.draw import RED
from models.airframe import Aircraft, Wing, aircraft
from models.parts import RUBBER, YELLOW


def _type(mark, wing, **features):
    return partial(aircraft, mark, Aircraft(wing, **features))


_german, _american = partial(_type, "cross"), partial(_type, "star")
_soviet, _japanese = partial(_type, "red star"), partial(_type, "roundel")

hs_123 = _german(Wing(span=4.9, chord=1.9, taper=.15, sweep=.3, dihedral=.02, height=1.15),
                 length=4.4, girth=.66, nose="radial", cowl=YELLOW, canopy="open",
                 extras=("biplane", "spats"))
bf_109 = _german(Wing(span=4.8, chord=2.1, square=True, tips=YELLOW), girth=.5, cowl=YELLOW,
                 spinner=RUBBER, fin=1.3, rudder=YELLOW, extras=("guns",))
stuka = _german(Wing(span=6.2, chord=2.5, taper=.5, sweep=.5, dihedral=.1, gull=.75, square=True),
                length=5.6, canopy="long", spinner=RED, rudder=YELLOW, extras=("spats", "bomb"))
fw_190 = _german(Wing(span=5, square=True), girth=.64, nose="radial", spinner=YELLOW,
                 canopy="bubble", rudder=YELLOW, extras=("guns",))
he_111 = _german(Wing(span=8, chord=3.3, taper=.55, sweep=1.3), length=6.8, girth=.76,
                 nose="glazed", canopy="none", fin=2.1, engines=(.3,), engine="inline",
                 extras=("turret",))
me_262 = _german(Wing(span=5.6, chord=2.4, taper=.55, sweep=2.3, dihedral=.06), length=5.2,
                 girth=.6, nose="solid", cowl=RED, canopy="bubble", fin=2, engines=(.4,),
                 engine="jet")
arado = _german(Wing(span=6.4, taper=.4, sweep=.4, dihedral=.01, height=.45), length=6.2, girth=.62,
                nose="glazed", canopy="none", fin=2, engines=(.34,), engine="jet", extras=("bomb",))

warhawk = _american(Wing(span=5.2, chord=2.4, taper=.5, sweep=.2), spinner=RED,
                    extras=("shark", "guns"))
grasshopper = _american(Wing(span=5.4, chord=1.7, taper=0, sweep=0, dihedral=.02, height=.95),
                        length=4.2, girth=.48, nose="radial", canopy="long",
                        extras=("struts", "wheels"))
wildcat = _american(Wing(span=5.2, chord=2.4, taper=.35, sweep=.3, dihedral=.07, height=-.1,
                         square=True),
                    length=4.3, girth=.82, nose="radial", fin=1.8, extras=("guns",))
dauntless = _american(Wing(span=5.8, chord=2.7, taper=.5, sweep=.6, dihedral=.12), length=5.2,
                      girth=.66, nose="radial", canopy="long", fin=1.9, extras=("bomb",))
thunderbolt = _american(Wing(span=5.6, chord=2.8, sweep=.4), length=5.4, girth=.82, nose="radial",
                        cowl=RED, canopy="bubble", fin=1.9, rudder=YELLOW,
                        extras=("guns", "rockets"))
lightning = _american(Wing(span=7, chord=2.4, taper=.6, sweep=.6, dihedral=.06, height=0),
                      length=5.6, girth=.5, nose="solid", spinner=YELLOW, canopy="bubble",
                      tail="booms", rudder=YELLOW, engines=(.32,), engine="inline")
mitchell = _american(Wing(span=7.6, chord=2.6, taper=.55, sweep=.6, dihedral=.03, height=.1),
                     length=6.2, girth=.72, nose="glazed", canopy="flight deck", tail="twin",
                     engines=(.3,), extras=("turret",))
mustang = _american(Wing(span=5.3, chord=2.4, taper=.48, sweep=.4, square=True, tips=YELLOW),
                    length=5.2, girth=.54, spinner=RED, canopy="bubble", fin=1.8, rudder=RED,
                    extras=("scoop", "guns"))
flying_fortress = _american(Wing(span=9, chord=3.2, taper=.55, sweep=1, dihedral=.07), length=7.4,
                            girth=.7, nose="glazed", canopy="flight deck", fin=3.1, rudder=YELLOW,
                            engines=(.22, .44), extras=("turret",))

i_16 = _soviet(Wing(span=4.2, chord=2.5, taper=.5, sweep=.1, dihedral=.04), length=3, girth=.82,
               nose="radial", cowl=RUBBER, spinner=RED, canopy="open", fin=1.5, rudder=RED,
               extras=("guns",))
po_2 = _soviet(Wing(span=5.4, chord=1.7, taper=0, sweep=0, dihedral=.03, height=1.25), length=4.8,
               girth=.48, nose="radial", cowl=RUBBER, canopy="tandem", extras=("biplane", "wheels"))
yak_9 = _soviet(Wing(span=4.7, chord=2.5, taper=.6, sweep=.8), length=4.8, girth=.52, cowl=RED,
                spinner=RED, canopy="bubble", extras=("scoop",))
sturmovik = _soviet(Wing(span=6.4, chord=2.9, taper=.55, sweep=1.1), length=5.8, girth=.6,
                    spinner=RED, canopy="long", fin=1.8, extras=("guns", "rockets", "scoop"))
pe_2 = _soviet(Wing(span=7, chord=2.7, taper=.6, sweep=.7), length=6, girth=.56, nose="glazed",
               spinner=RED, canopy="flight deck", tail="twin", fin=1.3, engines=(.3,),
               engine="inline")
la_7 = _soviet(Wing(span=4.7, chord=2.5, taper=.58, sweep=.8), length=4.7, girth=.68, nose="radial",
               cowl=RED, spinner=RED, rudder="#f3e6c4")

ki_27 = _japanese(Wing(span=5.2, chord=2.1, taper=.4, sweep=.1, dihedral=.11), length=4.2, girth=.6,
                  nose="radial", fin=1.3, rudder=RED, extras=("spats",))
e13a = _japanese(Wing(span=6.4, chord=2.5), length=5.6, nose="radial", cowl=RUBBER, canopy="long",
                 extras=("floats",))
hayabusa = _japanese(Wing(span=5.4, chord=2.2, taper=.5, sweep=0, dihedral=.1, tips=YELLOW),
                     length=5.4, girth=.54, nose="radial", spinner=RED, canopy="bubble", fin=1.4)
d3a = _japanese(Wing(span=6.2, chord=2.9, taper=.5, sweep=.8, dihedral=.11), length=5.3, girth=.62,
                nose="radial", cowl=RUBBER, canopy="long", rudder=RED, extras=("spats", "bomb"))
zero = _japanese(Wing(span=5.6, chord=2.4), girth=.64, nose="radial", cowl=RUBBER, canopy="bubble",
                 extras=("guns",))
b5n = _japanese(Wing(span=6.8, chord=2.7, taper=.55, sweep=.7, dihedral=.1), length=5.5, girth=.58,
                nose="radial", cowl=RUBBER, canopy="long", extras=("torpedo",))
g4m = _japanese(Wing(span=8.2, chord=3.2, taper=.68, sweep=1.1, dihedral=.06, height=-.1), length=7,
                girth=.95, nose="glazed", canopy="flight deck", fin=2.6, engines=(.3,),
                extras=("turret",))
hayate = _japanese(Wing(span=5.2, chord=2.4, taper=.48, sweep=.1), length=5.3, girth=.62,
                   nose="radial", spinner=YELLOW, fin=1.7, rudder=YELLOW, extras=("guns",))
shiden = _japanese(Wing(span=5.4, chord=2.6, taper=.5, sweep=.5, dihedral=.1, height=-.2),
                   length=4.8, girth=.74, nose="radial", canopy="bubble", fin=1.9,
                   extras=("guns", "scoop"))
h8k = _japanese(Wing(span=9.6, chord=3, taper=.6, sweep=.9, dihedral=.05, height=.75), length=7.4,
                girth=.85, nose="solid", canopy="flight deck", fin=2.9, engines=(.22, .44),
                extras=("boat", "turret"))
