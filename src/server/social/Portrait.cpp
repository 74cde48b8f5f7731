/*
 * Draws a soldier's portrait whose features all follow from the digest of an id, so the same id
 * and size give the same pixels. composeSoldier turns the digest into a stack of ellipses,
 * appendPixel samples that stack for each pixel, and encodePng packs the result. Shapes are placed
 * in a unit square, so the size affects only how finely they are sampled.
 */
#include "server/social/Portrait.h"

#include <array>
#include <ranges>
#include <stdexcept>

#include <png.h>

#include "server/base/Crypto.h"

namespace brackmoor::server::social {
namespace {

using Colour = std::uint32_t;

constexpr std::array<Colour, 6> GROUNDS = {0xb5482f, 0x35607f, 0xd2a03c, 0x5d8578, 0x7a4f6b, 0xc9bb98};
constexpr std::array<Colour, 4> UNIFORMS = {0x4f5a34, 0x4c555a, 0x77643c, 0x2f3e55};
constexpr std::array<Colour, 5> SKINS = {0xf0c9a4, 0xe0b088, 0xc68e62, 0x9c6a44, 0x70492e};
constexpr Colour INK = 0x231d18;
constexpr Colour BRASS = 0xe8c56a;
constexpr int SAMPLES_PER_AXIS = 3;

/// An ellipse in a picture one unit wide, cut off below `floor`.
struct Blob {
    Colour colour;
    double x, y, radiusX, radiusY;
    double floor = 1;

    bool covers(double px, double py) const {
        const double dx = (px - x) / radiusX;
        const double dy = (py - y) / radiusY;
        return py <= floor && dx * dx + dy * dy <= 1;
    }
};

Colour darker(Colour colour) {
    // Takes a quarter off each channel; the mask drops the bits that the shift pushes in from the
    // channel above. 0xf0c9a4 loses 0x3c3229 and becomes 0xb4977b. No channel loses more than it
    // has, so none borrows from its neighbour.
    return colour - ((colour >> 2) & 0x3f3f3f);
}

/// Back to front.
std::vector<Blob> composeSoldier(std::string_view id) {
    const std::string genes = digest(id);
    const auto gene = [&](std::size_t index, std::size_t choices) {
        // Gene n is the pair of hex digits at 2n, taken modulo the number of choices: "1f" is 31,
        // which picks entry 1 of six. Reordering or resizing a palette therefore changes the faces
        // of existing ids.
        return std::stoul(genes.substr(2 * index, 2), nullptr, 16) % choices;
    };
    const Colour ground = GROUNDS[gene(0, GROUNDS.size())];
    const Colour uniform = UNIFORMS[gene(1, UNIFORMS.size())];
    const Colour skin = SKINS[gene(2, SKINS.size())];

    std::vector<Blob> blobs = {
        {darker(ground), .5, .5, 1, 1},     {ground, .5, .48, .46, .46},          // backdrop
        {uniform, .5, 1.04, .44, .3},       {darker(skin), .5, .72, .1, .12},     // shoulders and neck
        {BRASS, .33, .87, .03, .03},        {BRASS, .67, .87, .03, .03},          // collar pins
        {darker(skin), .5, .52, .23, .05},  {skin, .5, .5, .19, .24},             // ears and face
        {INK, .425, .5, .021, .025},        {INK, .575, .5, .021, .025},          // eyes
        {darker(skin), .5, .57, .028, .03}, {darker(skin), .5, .655, .06, .014},  // nose and mouth
    };
    // The floor equals the centre's y, so only the upper half of the ellipse shows.
    if (gene(3, 3) == 0) blobs.push_back({INK, .5, .635, .085, .035, .635});  // a moustache
    if (gene(4, 2) == 0) {                                                    // a helmet
        // The dome is cut off at .41, and the flat brim comes after it so as to cover that edge.
        blobs.insert(blobs.end(), {{uniform, .5, .41, .255, .27, .41}, {darker(uniform), .5, .41, .3, .035}});
    } else {  // a peaked cap
        blobs.insert(blobs.end(), {{darker(uniform), .5, .34, .2, .12, .39},
                                   {uniform, .5, .25, .27, .09},
                                   {INK, .5, .395, .21, .04},
                                   {BRASS, .5, .28, .035, .04}});
    }
    return blobs;
}

Colour colourAt(const std::vector<Blob>& blobs, double x, double y) {
    // The last blob lies on top, so the search runs from the end and the first hit decides.
    for (const Blob& blob : blobs | std::views::reverse) {
        if (blob.covers(x, y)) return blob.colour;
    }
    // The first backdrop ellipse covers the whole square, corners included (.25 + .25 is below 1),
    // so points within the picture find a colour before this.
    return INK;
}

void appendPixel(std::vector<std::uint8_t>& pixels, const std::vector<Blob>& blobs, int column, int row, int size) {
    const double step = 1.0 / (size * SAMPLES_PER_AXIS);
    std::array<unsigned, 3> sums{};
    for (int i = 0; i < SAMPLES_PER_AXIS * SAMPLES_PER_AXIS; ++i) {
        const int sampleColumn = column * SAMPLES_PER_AXIS + i % SAMPLES_PER_AXIS;
        const int sampleRow = row * SAMPLES_PER_AXIS + i / SAMPLES_PER_AXIS;
        // Half a step moves each sample to the middle of its cell: at size 64 there are 192 cells
        // across, and the first is sampled at .5/192.
        const Colour colour = colourAt(blobs, (sampleColumn + .5) * step, (sampleRow + .5) * step);
        sums = {sums[0] + (colour >> 16), sums[1] + ((colour >> 8) & 0xff), sums[2] + (colour & 0xff)};
    }
    // Averaging nine samples softens the edges. The largest sum is 9 * 255 = 2295, which divides
    // back to 255 and fits the byte.
    for (const unsigned sum : sums) pixels.push_back(sum / (SAMPLES_PER_AXIS * SAMPLES_PER_AXIS));
}

std::vector<std::uint8_t> encodePng(const std::vector<std::uint8_t>& pixels, int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = size;
    image.format = PNG_FORMAT_RGB;

    constexpr std::size_t OVERHEAD_BYTES = 4096;
    std::vector<std::uint8_t> png(pixels.size() + OVERHEAD_BYTES);
    png_alloc_size_t length = png.size();
    // length goes in as the buffer's capacity and comes out as the bytes written. A row stride of
    // 0 means rows without padding, as appendPixel lays them out.
    if (!png_image_write_to_memory(&image, png.data(), &length, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    png.resize(length);
    return png;
}

}  // namespace

std::vector<std::uint8_t> drawPortrait(std::string_view id, int size) {
    const std::vector<Blob> blobs = composeSoldier(id);
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) appendPixel(pixels, blobs, column, row, size);
    }
    return encodePng(pixels, size);
}

}  // namespace brackmoor::server::social
