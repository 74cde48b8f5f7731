#pragma once

namespace brackmoor {

/// Hands the memory that has been freed back to the system, where the allocator would otherwise keep it.
void trimMemory();

}  // namespace brackmoor
