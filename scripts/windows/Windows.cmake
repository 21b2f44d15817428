# The Windows programs' own parts: windowed games with an icon and a version resource each, the
# font beside them, and the zip a player unpacks (cpack in the build folder).
set(QUADRILLO_WINDOWS_DIR ${CMAKE_SOURCE_DIR}/scripts/windows)
set(QUADRILLO_FONT_SOURCE /usr/share/consolefonts/cp850-8x8.psf.gz)

# The font goes beside the programs, where the game and the tests look for it.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/cp850-8x8.psf.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${QUADRILLO_FONT_SOURCE}
                           ${CMAKE_BINARY_DIR}/bin/cp850-8x8.psf.gz
                   DEPENDS ${QUADRILLO_FONT_SOURCE}
                   VERBATIM)
add_custom_target(windows-font ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/cp850-8x8.psf.gz)

string(REPLACE "." "," QUADRILLO_RC_VERSION "${PROJECT_VERSION}.0")
find_program(QUADRILLO_MAGICK convert REQUIRED)
foreach(edition 16 4)
    set(program quadrillo${edition})
    # No console window behind the game; --help finds the console it was started from.
    set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
    # The icon holds the edition's own icon pictures at every size.
    set(pictures)
    foreach(size 16 24 32 48 64 128 256)
        list(APPEND pictures ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${program}.png)
    endforeach()
    set(ico ${CMAKE_BINARY_DIR}/windows/${program}.ico)
    add_custom_command(OUTPUT ${ico}
                       COMMAND ${QUADRILLO_MAGICK} ${pictures} ${ico}
                       DEPENDS ${pictures} icons
                       VERBATIM)
    if(edition STREQUAL "16")
        set(QUADRILLO_RC_DESCRIPTION "QUADRILLO, the 16-colour edition")
    else()
        set(QUADRILLO_RC_DESCRIPTION "QUADRILLO, the four-colour edition")
    endif()
    set(QUADRILLO_RC_PROGRAM ${program})
    set(QUADRILLO_RC_ICON ${ico})
    configure_file(${QUADRILLO_WINDOWS_DIR}/program.rc.in ${CMAKE_BINARY_DIR}/windows/${program}.rc
                   @ONLY)
    target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/windows/${program}.rc ${ico})
    set_source_files_properties(${CMAKE_BINARY_DIR}/windows/${program}.rc PROPERTIES
                                OBJECT_DEPENDS ${ico})
endforeach()

# What the zip holds, laid out in zip-tree/: both programs, the font with its licence, the shipped
# data files in data/, and the README's Windows part as README.txt.
set(tree ${CMAKE_BINARY_DIR}/zip-tree/QUADRILLO)
add_custom_target(windows-zip-tree
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip-tree
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tree}/data
    COMMAND ${CMAKE_STRIP} -o ${tree}/quadrillo16.exe $<TARGET_FILE:quadrillo16>
    COMMAND ${CMAKE_STRIP} -o ${tree}/quadrillo4.exe $<TARGET_FILE:quadrillo4>
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/bin/cp850-8x8.psf.gz ${tree}/
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/data/QUADR0.LEV ${CMAKE_BINARY_DIR}/data/EGATITLE
            ${CMAKE_BINARY_DIR}/data/CGATITLE ${CMAKE_BINARY_DIR}/data/shipped-versions.txt ${tree}/data/
    COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_SOURCE_DIR}/README.md
            -DCOPYRIGHT=/usr/share/doc/console-data/copyright
            -DGPL=/usr/share/common-licenses/GPL-2 -DOUT=${tree}
            -P ${QUADRILLO_WINDOWS_DIR}/texts.cmake
    DEPENDS quadrillo16 quadrillo4 windows-font quadrillo-level-file title-images
            shipped-versions
    VERBATIM)

set(CPACK_PACKAGE_NAME quadrillo)
set(CPACK_PACKAGE_VENDOR "QUADRILLO")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME quadrillo-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "${CMAKE_BINARY_DIR}/zip-tree;.")
include(CPack)
# `cmake --build build-win --target windows-zip` lays the tree out and packs it.
add_custom_target(windows-zip
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS windows-zip-tree
    VERBATIM)

# The test scripts run the tools by their Linux names ($bin/quadrillo-harness): beside each .exe
# a small script of that name runs it under wine.
foreach(tool quadrillo-harness quadrillo-pngdiff quadrillo-levels quadrillo-solve
             quadrillo-sprite-sheet quadrillo-artpack quadrillo-tune-wav quadrillo-icon
             quadrillo16 quadrillo4)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/bin/${tool}
         CONTENT "#!/bin/sh\n# Runs ${tool}.exe under wine.\nexec wine \"$(dirname \"$0\")/${tool}.exe\" \"$@\"\n"
         @ONLY)
    file(CHMOD ${CMAKE_BINARY_DIR}/bin/${tool} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
