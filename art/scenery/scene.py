"""The sheet that a picture is painted on."""
import random

from kit.draw import glow, grain, rect


class Scene:
    """A palette, a size and a repeatable source of chance. The default size is a card's."""

    def __init__(self, palette, seed=1, width=360, height=480):
        self.palette, self.width, self.height = palette, width, height
        self.rng = random.Random(seed)

    def between(self, low, high):
        return self.rng.uniform(low, high)

    def scatter(self, count):
        """Places across the sheet, uneven but never bunched."""
        return [(i + self.between(.1, .9)) * self.width / count for i in range(count)]

    def many(self, per_card):
        """A count that suits a card, raised to suit this sheet's width."""
        return round(per_card * self.width / 360)

    def cover(self, fill, **style):
        return rect(0, 0, self.width, self.height, fill, **style)

    def finish(self):
        """The vignette and paper grain that go over every picture."""
        ink = self.palette.ink
        return (self.cover(glow((ink, 0), (ink, 0), (ink, .04), (ink, .45), radius=.75))
                + self.cover(grain()))
