foreach(package SDL2 glm nlohmann_json LibLZMA Freetype fmt CLI11 meshoptimizer TinyGLTF CURL OpenSSL SQLite3 TBB
        Threads GTest X11 PkgConfig)
    find_package(${package} REQUIRED)
endforeach()
find_package(ICU REQUIRED COMPONENTS uc i18n)

pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
pkg_check_modules(Bullet REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OpenAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ImGui REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(Stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)

find_file(SANAVEL_FONT_FILE Quicksand-Bold.ttf PATH_SUFFIXES share/fonts/truetype/quicksand REQUIRED)
set_source_files_properties(engine/ui/text/font.cpp PROPERTIES
    COMPILE_DEFINITIONS SANAVEL_FONT_FILE="${SANAVEL_FONT_FILE}" SKIP_PRECOMPILE_HEADERS ON)
