# The browser build: both editions for one page, with the shipped data files inside, in site/.
set(QUADRILLO_SHIPPED_DATA "" CACHE PATH
    "a desktop build's data folder (the shipped files and their versions), made by its own tools")
set(shipped_names QUADR0.LEV EGATITLE. CGATITLE. shipped-versions.txt)
foreach(name ${shipped_names})
    if(NOT EXISTS "${QUADRILLO_SHIPPED_DATA}/${name}")
        message(FATAL_ERROR "The browser build needs ${name} from a desktop build: configure with "
                            "-DQUADRILLO_SHIPPED_DATA=/path/to/build/data (scripts/build-web.sh does)")
    endif()
endforeach()
set(console_font /usr/share/consolefonts/cp850-8x8.psf.gz)
if(NOT EXISTS ${console_font})
    message(FATAL_ERROR "The browser build ships the console font ${console_font} (apt-get install console-data)")
endif()

# The game's own icons, drawn by a desktop build (its `icons` target), become the page's.
set(QUADRILLO_ICONS "${QUADRILLO_SHIPPED_DATA}/../icons" CACHE PATH "a desktop build's icons folder")
set(icon_files)
foreach(edition 16 4)
    foreach(size 16 32 180 192 512)
        set(icon ${QUADRILLO_ICONS}/${size}x${size}/quadrillo${edition}.png)
        if(NOT EXISTS ${icon})
            message(FATAL_ERROR "The browser build needs the icon ${icon}: build the desktop "
                                "build's icons target first (scripts/build-web.sh does)")
        endif()
        list(APPEND icon_files "${icon}=icon${edition}-${size}.png")
    endforeach()
endforeach()

# Everything is built into stage/; site/ is made from it with hashed names (PublishSite.cmake).
set(stage ${CMAKE_BINARY_DIR}/stage)
set(site ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${stage})

# The page has no zlib: the font goes in unpacked.
set(plain_font ${CMAKE_BINARY_DIR}/font/cp850-8x8.psf)
add_custom_command(OUTPUT ${plain_font}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
                   COMMAND sh -c "gzip -dc '${console_font}' > '${plain_font}'"
                   DEPENDS ${console_font}
                   COMMENT "Unpacking the console font for the page"
                   VERBATIM)
add_custom_target(web-font DEPENDS ${plain_font})

# Everything but the desktop's back ends, its font reader and the entry points.
set(web_srcs)
foreach(dir core files device device/web presentation game play menu editor editions)
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND web_srcs ${s})
endforeach()
list(FILTER web_srcs EXCLUDE REGEX "/editions/(main[^/]*|Main)\\.cpp$")
list(FILTER web_srcs EXCLUDE REGEX "/device/FontFile\\.cpp$")
# The page runs on emscripten's POSIX calls: a Windows form of a file is not for it.
list(FILTER web_srcs EXCLUDE REGEX "Windows\\.cpp$")
add_library(quadrillo_web STATIC ${web_srcs})
target_include_directories(quadrillo_web PUBLIC ${CMAKE_SOURCE_DIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/editions/CommandLine.cpp PROPERTIES
                            COMPILE_DEFINITIONS QUADRILLO_VERSION="${PROJECT_VERSION}")

set(web_link_options
    -sASYNCIFY
    # The game's stack at its deepest wait, put aside while the page has its turn.
    -sASYNCIFY_STACK_SIZE=131072
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -lidbfs.js
    # The page's side of the back end, put before the program.
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/device/web/js/platform.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/device/web/js/data-folder.js"
    "SHELL:--embed-file ${plain_font}@/usr/share/consolefonts/cp850-8x8.psf")
set(shipped_files)
foreach(name ${shipped_names})
    list(APPEND web_link_options "SHELL:--embed-file ${QUADRILLO_SHIPPED_DATA}/${name}@/shipped/${name}")
    list(APPEND shipped_files ${QUADRILLO_SHIPPED_DATA}/${name})
endforeach()

set(page_scripts ${CMAKE_SOURCE_DIR}/device/web/js/platform.js
                 ${CMAKE_SOURCE_DIR}/device/web/js/data-folder.js)
foreach(edition 16 4)
    add_executable(quadrillo${edition} ${CMAKE_SOURCE_DIR}/editions/main${edition}.cpp)
    target_link_libraries(quadrillo${edition} PRIVATE quadrillo_web)
    target_link_options(quadrillo${edition} PRIVATE ${web_link_options})
    set_target_properties(quadrillo${edition} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${stage}
                          LINK_DEPENDS "${shipped_files};${plain_font};${page_scripts}")
    add_dependencies(quadrillo${edition} web-font)
endforeach()

# The page itself, and the icons.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/device/web/site/*)
set(page_outputs)
foreach(f ${page_files})
    get_filename_component(name ${f} NAME)
    add_custom_command(OUTPUT ${stage}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${stage}/${name}
                       DEPENDS ${f} VERBATIM)
    list(APPEND page_outputs ${stage}/${name})
endforeach()
foreach(pair ${icon_files})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 from)
    list(GET pair 1 name)
    add_custom_command(OUTPUT ${stage}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${from} ${stage}/${name}
                       DEPENDS ${from} VERBATIM)
    list(APPEND page_outputs ${stage}/${name})
endforeach()

set(publish_script ${CMAKE_SOURCE_DIR}/device/web/PublishSite.cmake)
add_custom_command(OUTPUT ${site}/index.html
                   COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DSITE=${site} -P ${publish_script}
                   DEPENDS ${page_outputs} ${publish_script} quadrillo16 quadrillo4
                   COMMENT "Publishing the site with hashed names and compressed copies"
                   VERBATIM)
add_custom_target(web-site ALL DEPENDS ${site}/index.html)
