"""What tells one face from another."""
from dataclasses import dataclass

from kit.draw import at, clip, mix, path

FAIR, RUDDY, TANNED, OLIVE, BROWN, DARK = (
    "#efbf98", "#e3a077", "#d99c68", "#dfb07c", "#a86c44", "#7c4c30")
BLACK, CHESTNUT, AUBURN, BLOND, GREY, WHITE = (
    "#1e1a1e", "#4a3020", "#96421e", "#c8a050", "#77706a", "#d5cdbd")


@dataclass(frozen=True)
class Person:
    headgear: str = "bare"  # a key of headgear.HEADGEAR
    skin: str = RUDDY
    hair: str = CHESTNUT
    hairdo: str = "short"  # or "bald", or a woman's "bob", "curls", "bun" or "braid"
    jaw: float = 0  # -5 (narrow) to 6 (heavy)
    nose: float = 1  # .8 to 1.15
    broad: float = 1  # .92 to 1.12
    eyes: float = 1  # how far they open: .7 to 1.25
    mood: str = "stern"  # or "calm", "smile", "shout"
    extras: tuple = ()  # keys of faces.EXTRAS
    dress: str = "tunic"  # or "officer", "flying", "civilian"
    cloth: str = ""  # the uniform's colour, where it is not the palette's

    @property
    def woman(self):
        return self.hairdo in ("bob", "curls", "bun", "braid")


def shaded(palette, shape, colour, shadow="", light=""):
    """A shape in three tones, rim-lit from the right. `shadow` and `light` may spill over it."""
    _, shade, body, lit = palette.tones(colour)
    return path(shape, palette.ink, palette.ink, 3) + clip(
        path(shape, "#000"), path(shape, mix(lit, palette.sun, .6)),
        at(-2.4, 1.2, path(shape, body)), path(light, lit), path(shadow, shade))
