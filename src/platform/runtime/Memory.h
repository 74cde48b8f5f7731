#pragma once

namespace brackmoor {

/// From this size on, a freed block goes back to the system at once (`returnLargeBlocksAtOnce`), and a heap keeps no
/// more than this free at its end.
constexpr int LARGE_BLOCK_BYTES = 128 * 1024;  // the allocator's own starting bar

/// Hands the memory that has been freed back to the system, where the allocator would otherwise keep it.
void trimMemory();

/// Makes large blocks, such as decoded pictures, go back to the system as soon as they are freed. Left to itself the
/// allocator raises its bar for that each time it frees one, keeps the later ones in its heaps, and a game that
/// streams pictures in and out holds tens of megabytes it no longer uses.
void returnLargeBlocksAtOnce();

}  // namespace brackmoor
