"""The marks that shots and blasts leave on a card or a portrait, each drawn within a radius of 50."""
import random
from functools import partial

from catalogue import ATLAS, Picture
from kit.draw import INK, at, disc, fade, glow, line, outline, path, polar
from scenery.fire import EMBER, FLAME, GLARE
from scenery.sky import billow


def _ragged(rng, inner, outer, corners):
    return outline(polar((outer if i % 2 else inner) * rng.uniform(.8, 1.1), i * 360 / corners)
                   for i in range(corners))


def _cracks(rng, start, reach, count):
    def crack(angle):
        return outline([polar(start, angle), polar((start + reach) / 2, angle + rng.uniform(-9, 9)),
                        polar(reach * rng.uniform(.8, 1), angle + rng.uniform(-6, 6))], close=False)
    return "".join(crack(i * 360 / count + rng.uniform(-14, 14)) for i in range(count))


def bullet_hole(rng):
    return (disc(0, 0, 48, glow((INK, .8), (INK, .45), (INK, 0))) + line(_cracks(rng, 20, 46, 7), INK, 3)
            + path(_ragged(rng, 24, 34, 18), fade("#8a8f8a", "#f1eee2"), INK, 2.5)
            + disc(0, 0, 18, glow("#050505", "#050505", "#33302b"), INK, 2))


def shell_hole(rng):
    return (disc(0, 0, 50, glow((INK, .95), (INK, .7), (INK, 0))) + line(_cracks(rng, 20, 48, 9), INK, 1.8)
            + path(_ragged(rng, 23, 35, 22), fade("#565b58", "#cfccc0"), INK, 1.6)
            + path(_ragged(rng, 18, 22, 16), glow("#050403", "#0d0806", "#2a0f08", EMBER), FLAME, 1))


def fireball(rng):
    def ball(reach, size, *colours):
        return billow([(*polar(reach * rng.uniform(.55, 1), angle), size * rng.uniform(.7, 1.1))
                       for angle in range(0, 360, 24)] + [(0, 0, reach)], *colours)
    debris = "".join(disc(*polar(rng.uniform(38, 47), angle), rng.uniform(.4, 1.1), rng.choice((INK, GLARE)))
                     for angle in range(0, 360, 13))
    return (disc(0, 0, 50, glow((FLAME, .9), (FLAME, .5), (EMBER, 0)))
            + path(_ragged(rng, 24, 45, 28), FLAME) + path(_ragged(rng, 20, 39, 28), GLARE)
            + ball(26, 11, "#2b1d1a", "#57302a", EMBER) + ball(19, 9.5, EMBER, FLAME, "#ffd166")
            + ball(10, 7, "#ffd166", GLARE, "#ffffff") + debris)


def blood(rng):
    red = "#96141a"
    angles = [angle + rng.uniform(-10, 10) for angle in range(0, 360, 27)]
    arms = [(angle, rng.uniform(26, 42), rng.uniform(2, 4.5)) for angle in angles]
    return ("".join(path(outline([polar(17, angle - 22), polar(reach, angle), polar(17, angle + 22)]), red)
                    + disc(*polar(reach - 2, angle), size, red) for angle, reach, size in arms)
            + disc(0, 0, 22, glow("#c42a26", "#b01e20", red))
            + "".join(disc(*polar(rng.uniform(33, 47), angle + 13), rng.uniform(.8, 2.2), red) for angle in angles)
            + line("M-13,-6Q-10,-14 -2,-15", "#ff9d8c", 2, opacity=.6))


def _mark(draw, width, height):
    return at(width / 2, height / 2, draw(random.Random(3)), scale=width / 100)


# The holes share the atlas of the particle specks, so that the smoke of a shot and its holes go to the GPU together.
PICTURES = [Picture(name, folder, (size, size), ATLAS, partial(_mark, draw)) for name, folder, draw, size in (
    ("bullet_hole", "shared", bullet_hole, 48),
    ("tank_bullet_hole", "shared", shell_hole, 68),
    ("explosion_anim_tank", "battleScreen", fireball, 280),
    ("blood_splash", "battleScreen", blood, 116),
)]
