"""The panels of the asset-pack downloader and of the e-mail account forms."""
from catalogue import PNG, Picture
from kit.draw import BRASS, INK, at, path, rect
from kit.ui import OLIVE, chamfer, enamel, metal, panel, well
from shared.buttons import popup


def download_panel(w, h):
    """Fills the picture's height: the title and the bar lie close to its edges."""
    return at(10, -3, panel(w - 20, h + 8))


def socket(w, h):
    return path(chamfer(1, 1, w - 2, h - 2, 6), metal(BRASS), INK, 1.6) + well(5, 5, w - 10, h - 10, 3)


def bar(w, h):
    """Stretched to the progress, so it is the same all along."""
    return rect(0, 0, w, h, enamel(OLIVE))


PICTURES = [
    Picture("popup_bg_02", "popups", (720, 460), PNG, popup),
    Picture("download_popup", "popups", (720, 480), PNG, download_panel),
    Picture("downloader_progress_bar_socket", "popups", (620, 64), PNG, socket),
    Picture("downloader_progress_bar", "popups", (16, 44), PNG, bar),
]
