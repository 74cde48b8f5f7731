#include "game/view/map/MapText.h"

#include "game/controller/MeshController.h"
#include "game/controller/TextManager.h"
#include "game/view/map/PaintAhead.h"
#include "platform/display/Texture.h"
#include "platform/text/VectorFont.h"

namespace brackmoor {
namespace {

// The picture is painted at twice the size that the text is laid out for, to stay sharp close to the camera.
constexpr int SHARPNESS = 2;
constexpr int SIZE = 256 * SHARPNESS;

constexpr double TITLE_SIZE = 40;
// A long name shrinks to stay on one line, down to this size; past it, it wraps. A title of two lines pushes the
// subtitle beyond the bottom of the screen on the tallest devices.
constexpr double SMALLEST_TITLE_SIZE = 28;

TextStyle styleOf(double size, Rgb color, double shadowDegrees) {
    return {.size = size * SHARPNESS,
            .color = color,
            .align = HAlign::Center,
            .markup = true,
            .shadow = TextShadow{.distance = 4, .degrees = shadowDegrees, .blur = 4 * SHARPNESS, .strength = 2}};
}

Bitmap paintTitle(const VectorFont& font, const std::string& title, const std::string& subtitle, Rgb subtitleColor) {
    auto titleStyle = styleOf(TITLE_SIZE, 0xFFFFFF, 35);
    const auto fitsOneLine = [&] {
        return font.measureHeight(title, titleStyle, SIZE) <= font.measureHeight(title, titleStyle, SIZE * 100);
    };
    for (double size = TITLE_SIZE; size > SMALLEST_TITLE_SIZE && !fitsOneLine(); --size)
        titleStyle = styleOf(size - 1, 0xFFFFFF, 35);
    const double titleHeight = font.measureHeight(title, titleStyle, SIZE);

    Bitmap picture(SIZE, SIZE);
    font.draw(picture, title, titleStyle, {0, 0, SIZE, titleHeight});
    font.draw(picture, subtitle, styleOf(28, subtitleColor, 45), {0, titleHeight, SIZE, SIZE - titleHeight});
    return picture;
}

}  // namespace

MapText::MapText(const MeshController& meshes, const std::string& title, const std::string& subtitle,
                 Rgb subtitleColor) {
    const auto texture = paintAhead(
        {SIZE, SIZE}, [=](const VectorFont& font) { return paintTitle(font, title, subtitle, subtitleColor); });
    const auto plane = meshes.createMapTitleMesh();
    plane->setMaterial(Material{.texture = texture, .alphaBlending = true, .mipmaps = true});
    addChild(plane);
}

ComingSoonBanner::ComingSoonBanner(const MeshController& meshes)
    : MapText(meshes, TextManager::getText("TID_NEXT_LEVELS"), TextManager::getText("TID_COMING_SOON"), 0xFF0000) {}

}  // namespace brackmoor
