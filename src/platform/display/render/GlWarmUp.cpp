#include "platform/display/render/GlWarmUp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <deque>
#include <functional>
#include <numeric>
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
// their smaller copies goes the ways that a picture's does, down to the last pixel. Those of a picture whose sides are
// both powers of two are made without GL's code for it (`GpuImage::prepare`), so that shape's first copies are short.
constexpr std::array<PixelSize, 4> SHAPES = {{{129, 129}, {128, 129}, {129, 128}, {128, 128}}};

/// Software GL builds its code for making smaller copies once for each way round that a picture's sides are powers of
/// two or not, whatever their length: the sides of `SHAPES`, one shape of each.
std::size_t wayOf(PixelSize shape) {
    const auto isPowerOfTwo = [](int side) { return std::has_single_bit(static_cast<unsigned>(side)); };
    return (isPowerOfTwo(shape.width) ? 1U : 0U) + (isPowerOfTwo(shape.height) ? 2U : 0U);
}

enum class Copies { None, Made, Used };  // as loaded; a sheet's, made while loading; drawn small

struct Piece {
    Copies copies = Copies::None;
    std::size_t program = 0;
    bool opaque = false;
    bool intoLayer = false;
    PixelSize shape = {};
};

/// First the smaller copies of each shape, which take longest and which the pictures of the next screens need. Then
/// the ways the game draws, the most common first: pictures onto the screen, blended or not, layers through the
/// effects that the game uses (which replace what the layer held), sheets, and pictures into layers. Each in every
/// shape.
std::vector<Piece> listPieces() {
    std::vector<Piece> kinds = {{.copies = Copies::Made}, {}, {.opaque = true}};
    for (std::size_t program = 1; program < Painter::PROGRAM_COUNT; ++program)
        kinds.push_back({.program = program, .opaque = true, .intoLayer = true});
    kinds.push_back({.copies = Copies::Made, .opaque = true});
    for (const bool opaque : {false, true}) kinds.push_back({.copies = Copies::Used, .opaque = opaque});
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

std::vector<std::size_t> listAllPieces() {
    std::vector<std::size_t> all(PIECES.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return all;
}

// Software GL builds its code for the first copies of a shape in 70 to 200 ms, or takes it from its cache on disk in a
// few milliseconds, a few tens on a busy machine while a start's workers read. A piece that took longer than this may
// have built its code, and the next shape's is taken to be long.
constexpr std::chrono::milliseconds LONGEST_CACHED_PIECE{50};

std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };

struct Progress {
    SDL_GLContext context = nullptr;
    std::vector<std::size_t> pieces = listAllPieces();  ///< those left, in order
    std::deque<std::weak_ptr<GpuImage>> sheets;
    std::vector<std::pair<std::weak_ptr<GpuImage>, GpuImage::Mipmaps>> unsent;  ///< pictures to send, with room or not
    std::bitset<SHAPES.size()> shrunk;  ///< the ways of shapes whose smaller copies have been made here
    /// Whether the last new shape's first copies came quickly: GL then has the code of all of them in its cache on
    /// disk, as from the third start on, and the others' are short pieces too. Not known before the first.
    bool codeCached = false;
    /// The longest that a piece not expected to be long took so far: on a busy machine software GL's passes wait for
    /// its drawing threads, and a sheet's smaller copies may take a hundred milliseconds.
    std::chrono::steady_clock::duration longestShort{};

    bool isDone() const { return pieces.empty() && sheets.empty() && unsent.empty(); }

    /// Whether making smaller copies of `shape` may take long: its way's code may not have been built yet, nor be in
    /// GL's cache.
    bool mayBeLong(bool makesCopies, PixelSize shape) const {
        return makesCopies && !shrunk[wayOf(shape)] && !codeCached;
    }

    void took(bool mayHaveBeenLong, std::chrono::steady_clock::duration time) {
        if (!mayHaveBeenLong) longestShort = std::max(longestShort, time);
    }

    /// After the smaller copies of `shape` have been made, in `took`.
    void shrank(PixelSize shape, std::chrono::steady_clock::duration took) {
        const std::size_t way = wayOf(shape);
        if (shrunk[way]) return;
        shrunk.set(way);
        codeCached = took <= LONGEST_CACHED_PIECE;
    }
};

/// This thread's, for its present context; null without one.
Progress* findProgress() {
    static thread_local Progress progress;
    const SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (context == nullptr) return nullptr;
    if (context != progress.context) progress = {.context = context};
    return &progress;
}

// Nothing of GL's is kept from one piece to the next, since the context may be gone by then.
void warmUp(std::size_t index) {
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

/// The pictures whose sending was left for later, all at once; those whose assets are gone are not sent.
void sendPictures(Progress& progress) {
    for (const auto& [picture, mipmaps] : std::exchange(progress.unsent, {}))
        if (const auto image = picture.lock()) image->prepare(mipmaps);
    glFinish();
}

/// The pictures left to send come first. Then the first smaller copies of each shape, then the sheets, which are
/// certain to be drawn small soon, then the other pieces in order. Answers whether there was one that may be done now.
bool doNext(Progress& progress, bool longAllowed) {
    if (!progress.unsent.empty()) {
        sendPictures(progress);
        return true;
    }
    std::erase_if(progress.sheets, [](const auto& sheet) { return sheet.expired(); });  // their assets are gone
    const auto fits = [&](std::size_t index) {
        const Piece& piece = PIECES.at(index);
        return longAllowed || !progress.mayBeLong(piece.copies != Copies::None, piece.shape);
    };
    auto& pieces = progress.pieces;
    auto piece = std::ranges::find_if(pieces, [&](std::size_t index) { return index < SHAPES.size() && fits(index); });
    if (piece == pieces.end()) {
        const auto sheet = std::ranges::find_if(progress.sheets, [&](const auto& sheet) {
            return longAllowed || !progress.mayBeLong(true, sheet.lock()->getSize());
        });
        if (sheet != progress.sheets.end()) {
            const auto image = sheet->lock();
            progress.sheets.erase(sheet);
            const bool mayBeLong = progress.mayBeLong(true, image->getSize());
            const auto begun = clock();
            image->prepare(GpuImage::Mipmaps::Made);
            glFinish();
            progress.took(mayBeLong, clock() - begun);
            progress.shrank(image->getSize(), clock() - begun);
            return true;
        }
        piece = std::ranges::find_if(pieces, fits);
    }
    if (piece == pieces.end()) return false;
    const std::size_t index = *piece;
    pieces.erase(piece);
    const Piece& done = PIECES.at(index);
    const bool mayBeLong = progress.mayBeLong(done.copies != Copies::None, done.shape);
    const auto begun = clock();
    warmUp(index);
    progress.took(mayBeLong, clock() - begun);
    if (done.copies != Copies::None) progress.shrank(done.shape, clock() - begun);
    return true;
}

}  // namespace

bool GlWarmUp::run(std::chrono::steady_clock::duration budget, Pieces pieces,
                   std::chrono::steady_clock::duration left) {
    Progress* const progress = findProgress();
    if (progress == nullptr || progress->isDone()) return true;
    if (Painter::getLatest() == nullptr) return false;

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const auto begun = clock();
    const auto end = begun + budget;
    const bool bounded = left != std::chrono::steady_clock::duration::max();
    for (bool first = true; !progress->isDone(); first = false) {
        if (bounded && clock() - begun + progress->longestShort >= left) break;
        if (!doNext(*progress, first && pieces == Pieces::Any) || clock() >= end) break;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return progress->isDone();
}

void GlWarmUp::addSheet(const std::shared_ptr<GpuImage>& sheet) {
    if (Progress* const progress = findProgress()) progress->sheets.push_back(sheet);
}

void GlWarmUp::addPicture(const std::shared_ptr<GpuImage>& picture, bool sheet) {
    Progress* const progress = findProgress();
    if (progress == nullptr) return;
    progress->unsent.emplace_back(picture, sheet ? GpuImage::Mipmaps::Room : GpuImage::Mipmaps::None);
    if (sheet) progress->sheets.push_back(picture);
}

void GlWarmUp::timeWith(std::function<std::chrono::steady_clock::time_point()> now) {
    clock = now ? std::move(now) : [] { return std::chrono::steady_clock::now(); };
}

std::size_t GlWarmUp::countDone() {
    const Progress* const progress = findProgress();
    return progress == nullptr ? 0 : PIECES.size() - progress->pieces.size();
}

}  // namespace brackmoor
