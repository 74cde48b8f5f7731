"""What a panel is made of. Each function answers a layer, which paints itself on a scene.

A panel is drawn on 430 x 528. Narrow stages crop it to x 55 to 375, and the caption covers it below y = 370.
"""
from dataclasses import replace

from cards.events import PHOSPHOR
from kit.draw import INK, PAPER, RED, WOOD, at, curve, disc, fade, glow, line, mix, outline, path, rect
from people.bust import bust
from people.cast import CAST
from people.person import shaded
from scenery import buildings, plants, sky
from solid.shapes import mirror, repaint
from solid.shot import Shot
from terrain.plan import wander

WIDTH, HEIGHT = 430, 528
HORIZON = 330


def layer(draw, *arguments, **options):
    """Any function of `scenery`, as a layer."""
    return lambda scene: draw(scene, *arguments, **options)


def day(x, y, radius=60):
    def paint(scene):
        return (sky.backdrop(scene, HORIZON) + sky.rays(scene, x, y) + sky.sun(scene, x, y, radius)
                + sky.cloud(scene, WIDTH - x + 30, 110, 190))
    return paint


def night(x, y, radius=50):
    return lambda scene: sky.backdrop(scene, HORIZON) + sky.specks(scene, 45, 1.2) + sky.moon(scene, x, y, radius)


def overcast(scene):
    banks = [sky.cloud(scene, x, y, width, bank=True)
             for x, y, width in ((90, 130, 330), (350, 200, 300), (150, 300, 340))]
    return sky.backdrop(scene, HORIZON) + "".join(banks)


def setting(place, horizon=HORIZON):
    def paint(scene):
        distance, floor, _ = place(scene, horizon)
        return "".join(distance) + floor
    return paint


def room(window_x, barred=False):
    """A panelled wall, a window on the night and a lamp."""
    def paint(scene):
        p = scene.palette
        wall = mix(WOOD, p.high, .6)
        bars = "".join(f"M{x},0V150" for x in (range(18, 110, 18) if barred else (55,))) + "M0,75H110"
        window = at(window_x, 50, rect(0, 0, 110, 150, fade(p.mid, p.low)), disc(74, 38, 19, p.sun),
                    line(bars, p.ink, 5), rect(0, 0, 110, 150, None, p.ink, 9))
        boards = "".join(f"M{x},0V{HEIGHT}" for x in range(20, WIDTH, 48))
        return (scene.cover(glow(mix(wall, "#ffcf70", .3), wall, p.ink, radius=.7))
                + line(boards, p.ink, 2, opacity=.45) + window)
    return paint


def bench(scene):
    return (rect(0, 346, WIDTH, HEIGHT, fade(WOOD, scene.palette.ink), scene.palette.ink, 3)
            + line(f"M0,350H{WIDTH}", scene.palette.sun, 2, opacity=.4))


def _light_on(name, scene):
    """A person keeps their own uniform and emblem under the scene's sky."""
    own = CAST[name][0]
    return replace(own, high=scene.palette.high, sun=scene.palette.sun)


def person(name, x, y, scale, flip=False, **changes):
    """A bust with the middle of its face at (x, y), looking right unless flipped."""
    def paint(scene):
        figure = bust(_light_on(name, scene), replace(CAST[name][1], **changes))
        return at(x, y, at(-100, -100, figure), scale=scale, flip=flip)
    return paint


def model(build, x, y, width, yaw, *events, pitch=3, paint="paint", haze=0, standing=True, **camera):
    """A model centred on (x, y). The events are those of `cards.events`."""
    def draw(scene):
        p, side = scene.palette, 1 if yaw < 90 else -1
        subject = repaint(build(), paint)
        shot = Shot(subject if side > 0 else mirror(subject), x, y, width, yaw, pitch, sun=side, **camera)
        added = [event(scene, shot) for event in events]
        shadow = shot.shadow(p.tones(p.earth)[0]) if standing else ""
        return "".join([*(layers.far for layers in added), shadow, *(layers.behind for layers in added),
                        shot.draw(p, haze), "" if standing else shot.propellers(p),
                        *(layers.before for layers in added)])
    return draw


def flying(build, x, y, width, yaw, *events, pitch=18, **options):
    return model(build, x, y, width, yaw, *events, pitch=pitch, standing=False, **options)


def floating(build, x, y, width, yaw, **options):
    def wake(scene):
        return "".join(disc(x, y + width * .1, width * reach, None, scene.palette.sun, 2, squash=.09, opacity=.6,
                            dash="40 14") for reach in (.5, .62))
    hull = model(build, x, y, width, yaw, standing=False, **options)
    return lambda scene: wake(scene) + hull(scene)


def phosphor(x, y, radius):
    """The green light of Nachtglas."""
    return lambda _scene: disc(x, y, radius, glow((PHOSPHOR, .55), (PHOSPHOR, .18), (PHOSPHOR, 0)))


def document(x, y, turn, stamped=False):
    """A sheet, held at its lower corner. An order is typed and stamped; a letter is brushed in columns."""
    def paint(scene):
        p = scene.palette
        if stamped:
            rows = "".join(f"M-38,{v}h{scene.between(50, 76):.0f}" for v in range(-44, 14, 11))
            writing = line(rows, INK, 2.6, dash="9 3") + disc(18, 36, 18, None, RED, 3.5) + line("M6,42L30,30", RED, 5)
        else:
            columns = "".join(f"M{u},-46v{scene.between(50, 92):.0f}" for u in range(-34, 40, 14))
            writing = line(columns, INK, 3.4, dash="6 4 2 4")
        thumb = shaded(p, "M-66,84C-72,60 -58,44 -36,32C-24,28 -20,40 -30,46L-38,54C-26,66 -30,80 -38,92Z", "#dfb07c")
        return at(x, y, rect(-52, -58, 104, 128, p.ink, opacity=.35), rect(-50, -62, 100, 124, PAPER, p.ink, 2.4),
                  line("M-50,0H50", WOOD, 1, opacity=.5), writing, thumb, turn=turn)
    return paint


def guard_shadow(x, y, scale):
    helmeted = ("M-30,-40C-32,-82 32,-82 30,-44L42,-30H22C22,-10 16,-4 14,4C40,14 70,16 74,60L84,260H-84L-74,60"
                "C-70,16 -40,14 -16,4L-20,-20L-42,-18Z M52,30L60,-110H66L68,40Z")
    return lambda scene: at(x, y, path(helmeted, scene.palette.ink, opacity=.62), scale=scale, turn=6)


def parachutes(*canopies):
    return lambda scene: "".join(sky.parachute(x, y, radius, mix(PAPER, scene.palette.mid, max(0, .7 - radius / 70)),
                                               scene.palette.ink) for x, y, radius in canopies)


def rails(scene):
    """A line that runs from the lower left to the horizon."""
    ink, sleepers = scene.palette.ink, ""
    for step in range(14):
        near = .78 ** step
        x, y = 390 - 330 * near, 290 + 130 * near
        sleepers += line(f"M{x - 90 * near:.0f},{y:.0f}h{180 * near:.0f}", ink, 9 * near)
    return sleepers + path("M390,290L-6,420h14ZM390,290L118,420h14Z", scene.palette.low, ink, 1)


def abbey(x, y):
    """A monastery on the summit of a bare mountain."""
    def paint(scene):
        p = scene.palette
        ridge = [(x + u, y + v) for u, v in ((-260, 250), (-150, 80), (-102, 8), (104, 8), (150, 90), (260, 250))]
        slope = outline(wander(scene.rng, ridge, .09))
        gully = outline(wander(scene.rng, [(x - 20, y), (x - 60, y + 90), (x - 20, y + 150), (x - 90, y + 260)]), False)
        bends = [(x + u, y + v) for u, v in ((30, 10), (-70, 36), (100, 66), (-110, 104), (150, 140), (-150, 200))]
        walls = shaded(p, buildings.LANDMARKS["abbey"], "#e6d2a8", "M-99,-110H-30V40H-99ZM-30,-48H99v7H-30Z")
        scrub = [plants.tree(scene, x + scene.between(-1, 1) * (70 + v * .6), y + v, 22 + v * .14, .4)
                 for v in range(34, 210, 9)]
        return (at(x, y, walls) + shaded(p, slope, mix(p.earth, p.mid, .3), f"{gully}H-50V{y}Z")
                + line(curve(bends), p.sun, 3, opacity=.7) + "".join(scrub))
    return paint


def cave(scene):
    """The mouth of a cave, seen from within."""
    mouth = ("M-10,-10H440V540H-10ZM96,340L72,270L92,190L84,140L118,84L150,66L160,92L176,48L260,36L276,70L292,44L330,90"
             "L344,170L362,250L346,322L290,338L220,328Z")
    p = scene.palette
    return f'<g fill-rule="evenodd">{path(mouth, p.ink, p.distant(.3), 7)}</g>'
