set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

option(BRACKMOOR_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
set(BRACKMOOR_HOT_OPTIMISATION -O2 CACHE STRING "Optimisation of the code that runs per pixel, per sprite or per request")
set(BRACKMOOR_GAME_OPTIMISATION -O1 CACHE STRING "Optimisation of the game's own logic")

# Designated initialisers name only the options that differ, hence the first exception. The others are false alarms
# that GCC 12 raises inside the standard library.
add_compile_options(-Wall -Wextra -Werror -Wold-style-cast -Woverloaded-virtual -Wsuggest-override
                    -Wno-missing-field-initializers -Wno-restrict -Wno-maybe-uninitialized)
add_compile_definitions(_GLIBCXX_ASSERTIONS)

if(BRACKMOOR_SANITIZE)
    add_compile_options(-g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    add_library(sanitizer-defaults INTERFACE)
    target_sources(sanitizer-defaults INTERFACE
                   $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp>)
    link_libraries(sanitizer-defaults)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# With these settings ccache handles precompiled headers and serves every checkout from one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()
