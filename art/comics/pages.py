"""How panels are framed and printed, and the page that they lie on."""
from functools import partial

from catalogue import JPG, PNG, STAGE, H, Picture, W
from comics.stagecraft import HEIGHT, WIDTH
from kit.draw import INK, PAPER, clip, cover, disc, fade, glow, grain, rect, tile
from scenery import fire, sky
from scenery.scene import Scene

PANEL_SIZE = (W * .3, H * .66)
THUMBNAIL_SIZE = (124, 124)
MARGIN = 7


def _halftone(w, h, pitch, opacity):
    return rect(0, 0, w, h, tile(pitch, pitch, disc(pitch / 2, pitch / 2, pitch * .24, INK), 45), opacity=opacity)


def _framed(w, h, margin, *body):
    window = (margin, margin, w - 2 * margin, h - 2 * margin)
    return rect(0, 0, w, h, PAPER) + clip(rect(*window, INK), *body) + rect(*window, None, INK, 3)


class Panel:
    """A palette and the layers of `stagecraft`, from the back to the front."""

    def __init__(self, palette, *layers):
        self._palette, self._layers = palette, layers

    def draw(self, seed, w, h):
        """The game writes the caption into the empty box."""
        caption = (w * .045, h * .705, w * .91, h * .26)
        return (_framed(w, h, MARGIN, cover(w, h, WIDTH, HEIGHT, self._paint(seed)), _halftone(w, h, 4, .1))
                + rect(*caption, fade("#fff6d8", "#f0dca4"), INK, 2.5) + rect(*caption, grain()))

    def thumbnail(self, seed, w, h):
        return _framed(w, h, 4, cover(w, h, WIDTH - 60, 370, f'<g transform="translate(-30)">{self._paint(seed)}</g>'))

    def _paint(self, seed):
        scene = Scene(self._palette, seed, WIDTH, HEIGHT)
        ground = scene.cover(self._palette.ink)
        return ground + "".join(paint(scene) for paint in self._layers) + scene.finish()


class Comic:
    """The panels, on a page that shows a place of `scenery`. `thumbnail` is the index of one of them."""

    def __init__(self, *panels, palette, place, thumbnail):
        self._panels, self._palette, self._place, self._thumbnail = panels, palette, place, thumbnail

    def pictures(self, number):
        name = f"comic_{number:02}"
        yield Picture(f"{name}_bg", f"comic/{name}", STAGE, JPG, partial(self._page, name))
        for index, panel in enumerate(self._panels):
            seed = f"{name}_{index + 1}"
            yield Picture(seed, f"comic/{name}", PANEL_SIZE, JPG, partial(panel.draw, seed))
            if index == self._thumbnail:
                yield Picture(f"comic_thumbnail_{number:02}", "comic/comic_thumbnail", THUMBNAIL_SIZE, JPG,
                              partial(panel.thumbnail, seed))

    def _page(self, seed, w, h):
        scene = Scene(self._palette, seed, 800, 500)
        distance, floor, foreground = self._place(scene, 400)
        view = cover(w, h, scene.width, scene.height, sky.backdrop(scene, 400), sky.rays(scene, 400, 330),
                     sky.cloud(scene, 130, 70, 240), sky.cloud(scene, 620, 60, 280), *distance, floor, foreground)
        return view + _halftone(w, h, 8, .3) + rect(0, 0, w, h, glow((INK, .3), (INK, .4), (INK, .8), radius=.75))


def flash_picture():
    """Gunfire beyond the top edge of the page."""
    def draw(w, h):
        return disc(w / 2, 0, w / 2, glow((fire.GLARE, .8), (fire.FLAME, .35), (fire.EMBER, 0)), squash=2 * h / w)
    return Picture("comic_flash", "comic", (W, H * .4), PNG, draw)
