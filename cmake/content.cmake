# Programs find their content in ../share/sanavel, in the build tree as in an installation.
set(share ${CMAKE_BINARY_DIR}/share/sanavel)
file(MAKE_DIRECTORY ${share})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${share}/assets SYMBOLIC)

set(SANAVEL_BAKED "" CACHE PATH "Another build's baked content, to use in place of baking")
if(SANAVEL_BAKED)
    file(CREATE_LINK ${SANAVEL_BAKED} ${share}/baked SYMBOLIC)
else()
    file(MAKE_DIRECTORY ${share}/baked)
    add_custom_target(content ALL
        COMMAND sanavel-studio bake --source ${PROJECT_SOURCE_DIR}/assets --output ${share}/baked
        COMMAND sanavel-studio icons --output ${share}/baked
        COMMENT "Baking content")
endif()

install(DIRECTORY assets ${share}/baked DESTINATION share/sanavel)
set_source_files_properties(engine/assets/assets.cpp PROPERTIES COMPILE_DEFINITIONS CONTENT_FOLDER="../share/sanavel")
