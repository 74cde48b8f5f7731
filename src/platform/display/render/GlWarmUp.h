#pragma once

#include <chrono>
#include <cstddef>

namespace brackmoor {

/// Software GL compiles the code for a kind of work the first time it is asked for it: for making the smaller copies of
/// a texture, and for each way of drawing (program, blending, target, and whether the texture's sides are powers of
/// two and whether it has smaller copies). That costs from a few milliseconds to a tenth of a second each time.
/// `GlWarmUp` asks for each kind once, with small textures of its own and quads that cover nothing, in frames that
/// would otherwise wait, so that no frame the player watches pays for it. On a GPU it is cheap and changes nothing.
///
/// Draws with the latest `Painter` of the thread, and waits for one. A new context starts again from the beginning.
class GlWarmUp {
public:
    /// Does the next pieces for about `budget`, at least one, unless all are done; answers whether all are.
    static bool run(std::chrono::steady_clock::duration budget);

    /// The pieces done so far for the present context.
    static std::size_t countDone();

private:
    static void warmUp(std::size_t piece);
};

}  // namespace brackmoor
