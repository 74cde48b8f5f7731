"""How a card's picture is put together: sky, setting, subject and what is happening to it.

A picture is drawn on the card's 360 x 480. The frame hides 23 at each edge, the numbers cover
the foot below y = 370, and ability icons run up the left side.
"""
from dataclasses import dataclass
from functools import lru_cache
from typing import Callable, NamedTuple

from cards.frames import crest
from catalogue import JPG, Picture
from kit.draw import at, cover
from people.bust import bust
from scenery import moods, sky
from scenery.scene import Scene
from solid.shapes import mirror, repaint
from solid.shot import Shot

SIZES = {"": (132, 180), "_XL": (330, 450)}
MARGIN = 15  # of the faction's frame, left bare round the picture
LEFT, RIGHT = 30, 330  # a subject's nose stays between these
MIDDLE = 222  # of the part that nothing covers


class Layers(NamedTuple):
    """What an event adds to a picture: see `events`."""
    far: str = ""  # in the sky, behind the setting
    behind: str = ""  # just behind the subject
    before: str = ""  # just before it


class Prop(NamedTuple):
    """Something that a bust carries."""
    build: Callable
    x: float
    y: float
    height: float
    tilt: float = 0
    in_front: bool = False

    def draw(self, palette):
        return Shot(self.build(), self.x, self.y, 400, yaw=14, roll=self.tilt, lens=3,
                    height=self.height).draw(palette)


@dataclass(frozen=True)
class Camera:
    """See `Shot`. A subject wider than the card loses its tail, never its nose."""
    yaw: float
    pitch: float = 2
    roll: float = 0
    bank: float = 0
    width: float = 345
    height: float = 300
    foot: float | None = 385  # where its lowest point lies; with none it hangs in the middle
    lens: float = 1.2
    inset: float = 0  # room left before the nose, for a flash

    def shoot(self, model):
        side = 1 if self.yaw < 90 else -1
        # Soldiers hold their weapons on the right, so that is the side to show.
        model = model if side > 0 else mirror(model)
        shot = Shot(model, 0, 0, self.width, self.yaw, self.pitch, self.roll, self.bank, self.lens,
                    side, self.height)
        overhang = max(0, shot.width / 2 + self.inset - (RIGHT - LEFT) / 2)
        shot.place(180 - side * overhang, self.foot - shot.height / 2 if self.foot else MIDDLE)
        return shot


def figure(yaw, pitch=-2, **framing):
    """A camera that fills the card with a soldier, whose boots go behind the numbers."""
    return Camera(yaw=yaw, pitch=pitch,
                  **{"width": 335, "height": 385, "foot": 455, "lens": 1.9} | framing)


def flight(yaw, pitch, bank, roll=0, **framing):
    return Camera(yaw=yaw, pitch=pitch, roll=roll, bank=bank,
                  **{"width": 335, "height": 320, "foot": None, "lens": 1.05} | framing)


class Deck:
    """Declares one faction's pictures. Each method answers a card's small and large picture."""

    def __init__(self, palette):
        self._palette = palette

    def scene(self, name, mood, paint):
        """`paint(scene)` answers the layers from the back to the front."""
        @lru_cache(maxsize=1)
        def face():
            scene = Scene(mood(self._palette), name)
            return at(-MARGIN, -MARGIN, *paint(scene), scene.finish(), crest(self._palette))

        def draw(width, height):
            return cover(width, height, *SIZES["_XL"], face())
        return [Picture(f"card_{name}{suffix}", "cards", size, JPG, draw)
                for suffix, size in SIZES.items()]

    def ground(self, name, build, camera, mood, place, *events, paint="paint"):
        """A model that stands on land or water."""
        def layers(scene):
            shot = camera.shoot(repaint(build(), paint))
            horizon = min(365, min(y for _, y in shot.feet) - 16)
            shadow = shot.shadow(scene.palette.tones(scene.palette.earth)[0])
            return _compose(scene, shot, place, horizon, events, shadow, mood)
        return self.scene(name, mood, layers)

    def air(self, name, build, camera, mood, place, *events, paint="paint"):
        def layers(scene):
            shot = camera.shoot(repaint(build(), paint))
            return _compose(scene, shot, place, 350, (_airscrews, *events), "", mood)
        return self.scene(name, mood, layers)

    def close_up(self, name, person, mood, place, prop=None, flip=False):
        def layers(scene):
            setting = place(scene, 372)
            body = at(24, 48, bust(scene.palette, person), scale=1.62, turn=-3)
            if prop:
                held = prop.draw(scene.palette)
                body = body + held if prop.in_front else held + body
            return [sky.backdrop(scene, 400), sky.rays(scene, 200, 190),
                    sky.sun(scene, 195, 185, 112), *setting.distance, setting.floor,
                    at(360 * flip, 0, body, flip=flip)]
        return self.scene(name, mood, layers)


def _heavens(scene, shot, horizon, mood):
    """The sky, with its light placed behind the top of the subject."""
    x = 180 + shot.sun * scene.between(10, 75)
    y = max(150, shot.y - shot.height * .42) + scene.between(-22, 8)
    radius, backdrop = scene.between(58, 100), sky.backdrop(scene, horizon)
    if mood is moods.night:
        return backdrop + sky.specks(scene, 45, 1.1) + sky.moon(scene, x, y, radius)
    if mood in (moods.storm, moods.noon):
        towers = [sky.cloud(scene, 180 + shot.sun * across, horizon - up, width, shot.sun,
                            bank=True)
                  for across, up, width in ((-70, 135, 330), (120, 70, 280), (-40, 10, 330))]
        return backdrop + sky.rays(scene, 180 + shot.sun * 190, -20) + "".join(towers)
    if scene.palette.mark == "roundel":
        return backdrop + sky.sun(scene, x, y, radius) + sky.mist(scene, 70, horizon - 60, 4)
    clouds = (sky.cloud(scene, 180 - shot.sun * 115, scene.between(110, 160), 180, shot.sun)
              + sky.cloud(scene, 180 + shot.sun * 150, horizon - 70, 150, shot.sun))
    return backdrop + sky.rays(scene, x, y) + sky.sun(scene, x, y, radius) + clouds


def _compose(scene, shot, place, horizon, events, shadow, mood):
    setting = place(scene, horizon)
    added = [event(scene, shot) for event in events]
    return [_heavens(scene, shot, horizon, mood), *(layers.far for layers in added),
            *setting.distance, setting.floor, shadow, *(layers.behind for layers in added),
            shot.draw(scene.palette), *(layers.before for layers in added), setting.foreground]


def _airscrews(scene, shot):
    return Layers(before=shot.propellers(scene.palette))
