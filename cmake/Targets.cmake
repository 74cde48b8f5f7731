# Collects the sources under the given folders. A new file is built without being listed anywhere.
function(brackmoor_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Precompiles the standard headers for a target, and any further ones given.
function(brackmoor_precompile target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <any> <array> <chrono> <cmath> <deque> <filesystem> <functional> <map> <memory> <numeric>
        <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <variant> <vector> <fmt/format.h>
        ${ARGN})
endfunction()
