set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Assertions stay on. Only the layers marked HOT repay the compile time of -O2.
set(CMAKE_CXX_FLAGS_RELEASE -O1)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-maybe-uninitialized -Wno-restrict)

set(SANAVEL_SANITIZERS "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
if(SANAVEL_SANITIZERS)
    add_compile_options(-fsanitize=${SANAVEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${SANAVEL_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Without the first two, a miss preprocesses twice and hashes the whole precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
