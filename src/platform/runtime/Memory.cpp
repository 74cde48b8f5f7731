#include "platform/runtime/Memory.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brackmoor {

void trimMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace brackmoor
