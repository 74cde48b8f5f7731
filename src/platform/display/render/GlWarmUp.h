#pragma once

#include <chrono>
#include <cstddef>

namespace brackmoor {

/// Software GL compiles the code for a kind of work the first time it is asked for it: making the smaller copies of a
/// texture costs a tenth of a second the first time for each shape of texture (sides that are powers of two or not),
/// and a few milliseconds after. `GlWarmUp` asks for each kind once, on small textures of its own, in frames that would
/// otherwise wait, so that no frame the player watches pays for it. On a GPU it is cheap and changes nothing.
///
/// Belongs to the thread and context that it warms up; a new context starts again from the beginning.
class GlWarmUp {
public:
    /// Does the next pieces for about `budget`, at least one, unless all are done; answers whether all are.
    static bool run(std::chrono::steady_clock::duration budget);

private:
    static void warmUp(std::size_t piece);
};

}  // namespace brackmoor
