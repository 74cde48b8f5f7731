"""Weather and hour. Each mood takes a faction's palette and leaves a tint of it in the sky."""
from dataclasses import replace

from kit.draw import mix


def _sky(palette, high, mid, low, strength, **others):
    return replace(palette, high=mix(palette.high, high, strength),
                   mid=mix(palette.mid, mid, strength), low=mix(palette.low, low, strength),
                   **others)


def poster(palette):
    """The faction's own colours."""
    return palette


def noon(palette):
    return _sky(palette, "#1c5c8c", "#5aa9c0", "#e8ecc8", .85, earth="#98a04c")


def dawn(palette):
    return _sky(palette, "#3c4a78", "#d98a78", "#ffdca0", .72)


def ablaze(palette):
    return replace(palette, mid=mix(palette.mid, "#d9622b", .8), low="#f9b64e")


def harvest(palette):
    return _sky(palette, "#4a6a70", "#e0a848", "#ffe9a8", .72, earth="#d2a440")


def desert(palette):
    return _sky(palette, "#27708a", "#9cc4b0", "#fbe2a0", .85, earth="#e0b064")


def tropic(palette):
    return _sky(palette, "#0f4a52", "#3fa08a", "#e4eca0", .82, earth="#7c9448")


def storm(palette):
    return _sky(palette, "#1e2c34", "#5c7c7c", "#d4dcb4", .8, earth="#77704a")


def winter(palette):
    """Snow under the faction's own sky."""
    return replace(palette, earth="#ece9e0", low=mix(palette.low, palette.sun, .45))


def frost(palette):
    return _sky(palette, "#274468", "#7ea4c0", "#f0e8dc", .88, earth="#e8eef0")


def night(palette):
    return _sky(palette, "#0c1630", "#1f4470", "#6fa0b4", .85, sun="#eef4dc", earth="#4c6470")
