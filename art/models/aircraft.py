"""Every aircraft, by name. Each is a function that builds its model."""
from functools import partial

from kit.draw import RED
from models.airframe import Aircraft, Wing, aircraft
from models.parts import RUBBER, YELLOW


def _type(mark, wing, **features):
    return partial(aircraft, mark, Aircraft(wing, **features))


_german, _american = partial(_type, "cross"), partial(_type, "star")
_soviet, _japanese = partial(_type, "red star"), partial(_type, "roundel")

hs_123 = _german(Wing(4.9, 1.9, .15, .3, .02, 1.15), length=4.4, girth=.66, nose="radial",
                 cowl=YELLOW, canopy="open", extras=("biplane", "spats"))
bf_109 = _german(Wing(4.8, 2.1, square=True, tips=YELLOW), girth=.5, cowl=YELLOW, spinner=RUBBER,
                 fin=1.3, rudder=YELLOW, extras=("guns",))
stuka = _german(Wing(6.2, 2.5, .5, .5, .1, gull=.75, square=True), length=5.6, canopy="long",
                spinner=RED, rudder=YELLOW, extras=("spats", "bomb"))
fw_190 = _german(Wing(5, 2.3, square=True), girth=.64, nose="radial", spinner=YELLOW,
                 canopy="bubble", rudder=YELLOW, extras=("guns",))
he_111 = _german(Wing(8, 3.3, .55, 1.3), length=6.8, girth=.76, nose="glazed", canopy="none",
                 fin=2.1, engines=(.3,), engine="inline", extras=("turret",))
me_262 = _german(Wing(5.6, 2.4, .55, 2.3, .06), length=5.2, girth=.6, nose="solid", cowl=RED,
                 canopy="bubble", fin=2, engines=(.4,), engine="jet")
arado = _german(Wing(6.4, 2.3, .4, .4, .01, .45), length=6.2, girth=.62, nose="glazed",
                canopy="none", fin=2, engines=(.34,), engine="jet", extras=("bomb",))

warhawk = _american(Wing(5.2, 2.4, .5, .2), spinner=RED, extras=("shark", "guns"))
grasshopper = _american(Wing(5.4, 1.7, 0, 0, .02, .95), length=4.2, girth=.48, nose="radial",
                        canopy="long", extras=("struts", "wheels"))
wildcat = _american(Wing(5.2, 2.4, .35, .3, .07, -.1, square=True), length=4.3, girth=.82,
                    nose="radial", fin=1.8, extras=("guns",))
dauntless = _american(Wing(5.8, 2.7, .5, .6, .12), length=5.2, girth=.66, nose="radial",
                      canopy="long", fin=1.9, extras=("bomb",))
thunderbolt = _american(Wing(5.6, 2.8, .45, .4), length=5.4, girth=.82, nose="radial", cowl=RED,
                        canopy="bubble", fin=1.9, rudder=YELLOW, extras=("guns", "rockets"))
lightning = _american(Wing(7, 2.4, .6, .6, .06, 0), length=5.6, girth=.5, nose="solid",
                      spinner=YELLOW, canopy="bubble", tail="booms", rudder=YELLOW, engines=(.32,),
                      engine="inline")
mitchell = _american(Wing(7.6, 2.6, .55, .6, .03, .1), length=6.2, girth=.72, nose="glazed",
                     canopy="flight deck", tail="twin", engines=(.3,), extras=("turret",))
mustang = _american(Wing(5.3, 2.4, .48, .4, square=True, tips=YELLOW), length=5.2, girth=.54,
                    spinner=RED, canopy="bubble", fin=1.8, rudder=RED, extras=("scoop", "guns"))
flying_fortress = _american(Wing(9, 3.2, .55, 1, .07), length=7.4, girth=.7, nose="glazed",
                            canopy="flight deck", fin=3.1, rudder=YELLOW, engines=(.22, .44),
                            extras=("turret",))

i_16 = _soviet(Wing(4.2, 2.5, .5, .1, .04), length=3, girth=.82, nose="radial", cowl=RUBBER,
               spinner=RED, canopy="open", fin=1.5, rudder=RED, extras=("guns",))
po_2 = _soviet(Wing(5.4, 1.7, 0, 0, .03, 1.25), length=4.8, girth=.48, nose="radial", cowl=RUBBER,
               canopy="tandem", extras=("biplane", "wheels"))
yak_9 = _soviet(Wing(4.7, 2.5, .6, .8), length=4.8, girth=.52, cowl=RED, spinner=RED,
                canopy="bubble", extras=("scoop",))
sturmovik = _soviet(Wing(6.4, 2.9, .55, 1.1), length=5.8, girth=.6, spinner=RED, canopy="long",
                    fin=1.8, extras=("guns", "rockets", "scoop"))
pe_2 = _soviet(Wing(7, 2.7, .6, .7), length=6, girth=.56, nose="glazed", spinner=RED,
               canopy="flight deck", tail="twin", fin=1.3, engines=(.3,), engine="inline")
la_7 = _soviet(Wing(4.7, 2.5, .58, .8), length=4.7, girth=.68, nose="radial", cowl=RED,
               spinner=RED, rudder="#f3e6c4")

ki_27 = _japanese(Wing(5.2, 2.1, .4, .1, .11), length=4.2, girth=.6, nose="radial", fin=1.3,
                  rudder=RED, extras=("spats",))
e13a = _japanese(Wing(6.4, 2.5), length=5.6, nose="radial", cowl=RUBBER, canopy="long", extras=("floats",))
hayabusa = _japanese(Wing(5.4, 2.2, .5, 0, .1, tips=YELLOW), length=5.4, girth=.54, nose="radial",
                     spinner=RED, canopy="bubble", fin=1.4)
d3a = _japanese(Wing(6.2, 2.9, .5, .8, .11), length=5.3, girth=.62, nose="radial", cowl=RUBBER,
                canopy="long", rudder=RED, extras=("spats", "bomb"))
zero = _japanese(Wing(5.6, 2.4), girth=.64, nose="radial", cowl=RUBBER, canopy="bubble", extras=("guns",))
b5n = _japanese(Wing(6.8, 2.7, .55, .7, .1), length=5.5, girth=.58, nose="radial", cowl=RUBBER,
                canopy="long", extras=("torpedo",))
g4m = _japanese(Wing(8.2, 3.2, .68, 1.1, .06, -.1), length=7, girth=.95, nose="glazed",
                canopy="flight deck", fin=2.6, engines=(.3,), extras=("turret",))
hayate = _japanese(Wing(5.2, 2.4, .48, .1), length=5.3, girth=.62, nose="radial", spinner=YELLOW,
                   fin=1.7, rudder=YELLOW, extras=("guns",))
shiden = _japanese(Wing(5.4, 2.6, .5, .5, .1, -.2), length=4.8, girth=.74, nose="radial",
                   canopy="bubble", fin=1.9, extras=("guns", "scoop"))
h8k = _japanese(Wing(9.6, 3, .6, .9, .05, .75), length=7.4, girth=.85, nose="solid",
                canopy="flight deck", fin=2.9, engines=(.22, .44), extras=("boat", "turret"))
