"""The people of the story, each with the palette of the side they serve."""
from dataclasses import replace

from kit.draw import GERMANY, JAPAN, RUSSIA, USA
from people.person import (AUBURN, BLACK, BLOND, FAIR, GREY, OLIVE, TANNED, WHITE, Person)

DESERT_ARMY = replace(GERMANY, cloth="#c0a468")

CAST = {
    "hayes": (USA, Person("cap", hair=GREY, jaw=4, nose=.9, broad=1.04, mood="calm",
                          extras=("moustache", "lines"), dress="officer")),
    "rourke": (USA, Person("netted", TANNED, AUBURN, jaw=6, nose=.95, broad=1.08, eyes=.85,
                           mood="smile", extras=("stubble",))),
    "wren": (USA, Person("bare", FAIR, BLACK, "bob", mood="smile", extras=("headphones",),
                         dress="civilian", cloth="#34486c")),
    "orlov": (RUSSIA, Person("fur", hair=WHITE, jaw=5, nose=1.08, broad=1.12, eyes=.85,
                             extras=("beard",), dress="officer")),
    "belik": (RUSSIA, Person("flying", FAIR, BLOND, "curls", mood="calm", extras=("freckles",),
                             dress="flying")),
    "mori": (USA, Person("pot", OLIVE, BLACK, jaw=-1, nose=.85, eyes=.85, mood="calm",
                         extras=("glasses",))),
    "lenz": (GERMANY, Person("bare", FAIR, "#a8a49c", "bun", nose=1.12, eyes=.85,
                             extras=("lines", "glasses"), dress="civilian", cloth="#e4e4dc")),
    "brandt": (DESERT_ARMY,
               Person("field cap", TANNED, BLOND, jaw=-2, nose=.88, broad=.96, eyes=1.2,
                      mood="calm")),
    "keller": (GERMANY, Person("cap", jaw=2, nose=1.05, extras=("eyepatch", "lines"),
                               dress="officer", cloth="#44444c")),
    "stahl": (GERMANY, Person("rimless", jaw=6, broad=1.1, nose=.92, eyes=.8,
                              extras=("stubble", "strap"), cloth="#8c8c5c")),
    "voss": (GERMANY, Person("flared", FAIR, BLOND, jaw=-5, nose=1.1, broad=.93,
                             extras=("glasses", "scar"), dress="officer")),
    "arai": (JAPAN, Person("sun cap", OLIVE, BLACK, nose=.86, eyes=.85, extras=("pencil",),
                           dress="officer")),
    "hoshino": (JAPAN, Person("flying", OLIVE, BLACK, jaw=-3, nose=.85, eyes=.9, mood="calm",
                              dress="flying")),
    "shirane": (JAPAN,
                Person("cap", OLIVE, WHITE, jaw=-3, nose=.92, eyes=.75,
                       extras=("goatee", "pencil", "lines"), dress="officer", cloth="#74784c")),
}
