/*
 * Paints shrunken pictures with their names in rows on one page. The studio renders first, as the
 * images are read back from the cache afterwards; layOut() then fixes positions and page size
 * before the page is created, and drawCell() fills in one cell at a time. The cells point into the
 * given span, so it has to outlive the sheet.
 */
#include "bake/pictures/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "bake/pictures/Image.h"

namespace brackmoor::bake {
namespace {

constexpr int ROW_WIDTH = 1400;
constexpr int GAP = 8;
constexpr int LABEL_SIZE = 12;
constexpr int LABEL_LETTER_WIDTH = 5;

struct Cell {
    const Picture* picture;
    double scale;
    int x;
    int y;
};

struct Sheet {
    std::vector<Cell> cells;
    Size size;
};

Sheet layOut(std::span<const Picture> pictures, int longestSide) {
    Sheet sheet;
    int x = GAP;
    int y = GAP;
    for (const Picture& picture : pictures) {
        const auto [width, height] = picture.pixels;
        // Shrinks but never enlarges: with a longest side of 340, a picture of 680 by 200 gets 0.5
        // and one of 100 by 50 keeps 1.
        const double scale = std::min(1.0, static_cast<double>(longestSide) / std::max(width, height));
        const int cellWidth =
            std::max(static_cast<int>(width * scale), static_cast<int>(picture.name.size()) * LABEL_LETTER_WIDTH);
        // The first cell of a row is placed even if it is too wide by itself. The height so far is
        // the bottom of the current row, as each row lies below all earlier ones.
        if (x > GAP && x + cellWidth > ROW_WIDTH) {
            x = GAP;
            y = sheet.size.height;
        }
        sheet.cells.push_back({&picture, scale, x, y});
        x += cellWidth + GAP;
        sheet.size.width = std::max(sheet.size.width, x);
        sheet.size.height = std::max(sheet.size.height, y + static_cast<int>(height * scale) + LABEL_SIZE + GAP);
    }
    return sheet;
}

void drawCell(cairo_t* painter, const Cell& cell, const Image& image) {
    cairo_save(painter);
    cairo_translate(painter, cell.x, cell.y);
    cairo_scale(painter, cell.scale, cell.scale);
    cairo_set_source_surface(painter, image.getSurface(), 0, 0);
    cairo_paint(painter);
    cairo_restore(painter);

    // Back in page pixels after the restore, which also brings back the white source for the text.
    cairo_move_to(painter, cell.x, cell.y + std::floor(image.getHeight() * cell.scale) + LABEL_SIZE);
    cairo_show_text(painter, cell.picture->name.c_str());
}

}  // namespace

std::string drawContactSheet(const Cache& cache, const Studio& studio, std::span<const Picture> pictures,
                             int longestSide) {
    studio.render(pictures);
    const Sheet sheet = layOut(pictures, longestSide);

    Image page(sheet.size.width, sheet.size.height);
    const auto painter = page.paint();
    cairo_set_source_rgb(painter.get(), 0.3, 0.33, 0.35);  // shows both black and white edges
    cairo_paint(painter.get());
    cairo_set_source_rgb(painter.get(), 1, 1, 1);
    cairo_select_font_face(painter.get(), "Roboto Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(painter.get(), LABEL_SIZE);
    for (const Cell& cell : sheet.cells) {
        drawCell(painter.get(), cell, Image::decode(cache.read(studio.getImage(*cell.picture))));
    }
    return page.toPng();
}

}  // namespace brackmoor::bake
