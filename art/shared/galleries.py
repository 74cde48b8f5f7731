"""The popups that show a grid of pictures: the comics and the portraits."""
from catalogue import PNG, Picture
from kit.draw import BRASS, INK, path
from kit.ui import chamfer, metal, well
from level.panels import ground, name_plate


def socket(w, h):
    return path(chamfer(2, 2, w - 4, h - 4, 5), metal(BRASS), INK, 1.6) + well(7, 7, w - 14, h - 14, 2)


PICTURES = [
    Picture("bg_player_settings", "popups", (760, 580), PNG, ground),
    Picture("comic_plate", "popups", (340, 76), PNG, lambda w, h: name_plate(6, 2, w - 12, h - 12)),
    Picture("mini_square_socket", "popups", (140, 140), PNG, socket),
]
