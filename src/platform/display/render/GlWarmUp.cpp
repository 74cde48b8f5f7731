#include "platform/display/render/GlWarmUp.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include <GLES2/gl2.h>
#include <SDL_video.h>

#include "platform/display/Bitmap.h"
#include "platform/display/render/GpuImage.h"
#include "platform/display/render/Layer.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

// Sides that are not a power of two and sides that are, each way round, most common first; large enough that making
// their smaller copies goes the ways that a picture's does, down to the last pixel.
constexpr std::array<PixelSize, 4> SHAPES = {{{129, 129}, {128, 129}, {129, 128}, {128, 128}}};

enum class Copies { None, Made, Used };  // as loaded; a sheet's, made while loading; drawn small

struct Piece {
    Copies copies = Copies::None;
    std::size_t program = 0;
    bool opaque = false;
    bool intoLayer = false;
    PixelSize shape = {};
};

/// The ways the game draws, the most common first: pictures onto the screen, blended or not, layers through their
/// effects (which replace what the layer held), sheets, and pictures into layers. Each in every shape.
std::vector<Piece> listPieces() {
    std::vector<Piece> kinds = {{}, {.opaque = true}};
    for (std::size_t program = 1; program < Painter::PROGRAM_COUNT; ++program)
        kinds.push_back({.program = program, .opaque = true, .intoLayer = true});
    for (const auto copies : {Copies::Made, Copies::Used}) {
        kinds.push_back({.copies = copies});
        kinds.push_back({.copies = copies, .opaque = true});
    }
    for (const auto copies : {Copies::None, Copies::Made, Copies::Used})
        kinds.push_back({.copies = copies, .intoLayer = true});

    std::vector<Piece> pieces;
    for (auto piece : kinds) {
        for (const auto shape : SHAPES) {
            piece.shape = shape;
            pieces.push_back(piece);
        }
    }
    return pieces;
}

const std::vector<Piece> PIECES = listPieces();

struct Progress {
    SDL_GLContext context = nullptr;
    std::size_t next = 0;
    std::deque<std::weak_ptr<GpuImage>> sheets;

    bool isDone() const { return next == PIECES.size() && sheets.empty(); }
};

/// This thread's, for its present context; null without one.
Progress* findProgress() {
    static thread_local Progress progress;
    const SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (context == nullptr) return nullptr;
    if (context != progress.context) progress = {.context = context};
    return &progress;
}

}  // namespace

bool GlWarmUp::run(std::chrono::steady_clock::duration budget) {
    Progress* const progress = findProgress();
    if (progress == nullptr || progress->isDone()) return true;
    if (Painter::getLatest() == nullptr) return false;

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const auto end = std::chrono::steady_clock::now() + budget;
    // A sheet and a piece a turn: the sheets are certain to be drawn small soon, and the first pieces are the ways
    // the game draws most.
    while (!progress->isDone()) {
        if (!progress->sheets.empty()) {
            const auto sheet = progress->sheets.front().lock();  // unless its assets are gone already
            progress->sheets.pop_front();
            if (sheet) sheet->prepare(GpuImage::Mipmaps::Made);
            glFinish();
        }
        if (progress->next < PIECES.size()) warmUp(progress->next++);
        if (std::chrono::steady_clock::now() >= end) break;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return progress->isDone();
}

void GlWarmUp::addSheet(const std::shared_ptr<GpuImage>& sheet) {
    if (Progress* const progress = findProgress()) progress->sheets.push_back(sheet);
}

std::size_t GlWarmUp::countDone() {
    const Progress* const progress = findProgress();
    return progress == nullptr ? 0 : progress->next;
}

// Nothing of GL's is kept from one piece to the next, since the context may be gone by then.
void GlWarmUp::warmUp(std::size_t index) {
    const Piece& piece = PIECES.at(index);
    GpuImage image(piece.shape, [shape = piece.shape] { return Bitmap(shape.width, shape.height); });
    // Made as in the frame that first shrinks a picture, which has no room for them yet.
    image.prepare();
    if (piece.copies != Copies::None) image.prepare(GpuImage::Mipmaps::Made);
    if (piece.copies == Copies::Used) {
        image.bind();
        image.useMipmaps();
    }
    std::optional<Layer> layer;
    if (piece.intoLayer) layer.emplace();
    Painter::getLatest()->warmUp(image, piece.program, piece.opaque, layer ? &*layer : nullptr);
    glFinish();  // so that the time goes here, not into the next frame
}

}  // namespace brackmoor
