# What every layer is compiled with. It also owns the precompiled header that they share.
add_library(sanavel-common INTERFACE)
target_include_directories(sanavel-common INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(sanavel-common INTERFACE
    GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT SANAVEL_VERSION="${PROJECT_VERSION}")
target_link_libraries(sanavel-common INTERFACE fmt::fmt nlohmann_json::nlohmann_json Threads::Threads)

set(SANAVEL_PRECOMPILED
    <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <optional> <set>
    <span> <stop_token> <string> <typeindex> <unordered_map> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# One target for the folder `name`. USES lists every layer that it may include; LIBRARIES stay private to it.
# Layers are object libraries, so that a type which only content names is still linked in.
function(sanavel_layer name)
    cmake_parse_arguments(arg "HOT" "" "USES;LIBRARIES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE sanavel-common ${arg_USES})

    add_library(sanavel-${name} OBJECT ${sources})
    target_link_libraries(sanavel-${name} PRIVATE sanavel-common ${arg_LIBRARIES})
    target_precompile_headers(sanavel-${name} PRIVATE ${SANAVEL_PRECOMPILED})
    if(arg_HOT)
        target_compile_options(sanavel-${name} PRIVATE $<$<CONFIG:Release>:-O2> $<$<CONFIG:Sanitize>:-O1>)
    endif()
    target_sources(${name} INTERFACE $<TARGET_OBJECTS:sanavel-${name}>)
    foreach(library ${arg_LIBRARIES})
        target_link_libraries(${name} INTERFACE $<LINK_ONLY:${library}>)
    endforeach()

    add_custom_target(check-${name}-includes ALL
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-includes ${name} ${arg_USES}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

function(sanavel_program name pattern)
    cmake_parse_arguments(arg "" "" "USES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${pattern})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_USES} CLI11::CLI11)
    install(TARGETS ${name})
endfunction()
