#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace brackmoor {

class GpuImage;

/// Software GL compiles the code for a kind of work the first time it is asked for it: for making the smaller copies of
/// a texture, and for each way of drawing (program, blending, target, and whether the texture's sides are powers of
/// two and whether it has smaller copies). That costs from a few milliseconds to a tenth of a second each time.
/// `GlWarmUp` asks for each kind once, with small textures of its own and quads that cover nothing, in frames that
/// would otherwise wait, so that no frame the player watches pays for it. On a GPU it is cheap and changes nothing.
///
/// Draws with the latest `Painter` of the thread, and waits for one. A new context starts again from the beginning.
class GlWarmUp {
public:
    /// Which pieces `run` may begin. Making the smaller copies of a new shape of picture (sides that are powers of two
    /// or not, each way) may take a tenth of a second or more, where software GL builds its code for them; the rest
    /// takes a few milliseconds at most. Once a new shape's copies took no longer than the rest, GL had their code in
    /// its cache on disk, and so has it for the other shapes: from then on they are short pieces too.
    enum class Pieces { Any, Short };

    /// Does the next pieces for about `budget`, at least one that `pieces` allows, unless all are done; answers whether
    /// all are. First the pictures left to send (`addPicture`), then the smaller copies of each shape, which are the
    /// longest and which the next screens' pictures need, then the sheets' smaller copies, then the rest. A piece that
    /// may be long is begun only as a call's first, so that it has a frame of its own; with `Pieces::Short` it waits
    /// for a later call.
    ///
    /// Where the pieces must be over within `left`, as in a pause that ends then, none is begun that may outlast it:
    /// not where it is shorter than the longest that a piece not expected to be long took so far.
    static bool run(std::chrono::steady_clock::duration budget, Pieces pieces = Pieces::Any,
                    std::chrono::steady_clock::duration left = std::chrono::steady_clock::duration::max());

    /// A sheet whose load left its smaller copies for later, as the start-up's does. They are made along with the
    /// first pieces, since the first frame that draws the sheet small would otherwise make them; unused until then, as
    /// at a load.
    static void addSheet(const std::shared_ptr<GpuImage>& sheet);

    /// A picture whose load left its sending to GL for later, as the start-up's does, with room for its smaller copies
    /// where it is a sheet (which `addSheet` then makes). The next call sends all those before anything else, in a
    /// call of its own, since the next screen draws them; the first drawing of one sends it otherwise.
    static void addPicture(const std::shared_ptr<GpuImage>& picture, bool sheet);

    /// The clock that budgets and pieces are timed by: the steady clock, or a test's, since how long GL takes is no
    /// test's to decide. An empty function puts the steady clock back.
    static void timeWith(std::function<std::chrono::steady_clock::time_point()> now);

    /// The pieces done so far for the present context.
    static std::size_t countDone();
};

}  // namespace brackmoor
