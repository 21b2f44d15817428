# Makes the site folder from the built files in the stage folder, ready for any static host:
# every file but index.html is named by its content's hash (so a cached script never meets a
# newer .wasm, and all of them may be cached for good), and each text and program file gets a
# gzip copy beside it (NAME.gz; NAME.br too where brotli is installed) for hosts that serve those.
#   cmake -DSTAGE=DIR -DSITE=DIR -P PublishSite.cmake
if(NOT STAGE OR NOT SITE)
    message(FATAL_ERROR "usage: cmake -DSTAGE=DIR -DSITE=DIR -P PublishSite.cmake")
endif()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

# Copies STAGE/NAME to SITE as BASE.HASH.EXT (CONTENT replaces the file's own when given) and
# sets OUT to the new name.
function(publish name out)
    get_filename_component(base ${name} NAME_WLE)
    get_filename_component(ext ${name} LAST_EXT)
    if(ARGC GREATER 2)
        set(content "${ARGV2}")
        string(SHA256 hash "${content}")
    else()
        file(SHA256 ${STAGE}/${name} hash)
    endif()
    string(SUBSTRING ${hash} 0 12 hash)
    set(hashed ${base}.${hash}${ext})
    if(ARGC GREATER 2)
        file(WRITE ${SITE}/${hashed} "${content}")
    else()
        file(COPY_FILE ${STAGE}/${name} ${SITE}/${hashed})
    endif()
    set(${out} ${hashed} PARENT_SCOPE)
endfunction()

set(files_json "{")
foreach(edition 16 4)
    publish(quadrillo${edition}.wasm wasm)
    file(SIZE ${STAGE}/quadrillo${edition}.wasm bytes)
    file(READ ${STAGE}/quadrillo${edition}.js script)
    string(REPLACE "quadrillo${edition}.wasm" "${wasm}" script "${script}")
    publish(quadrillo${edition}.js js "${script}")
    string(APPEND files_json " '${edition}': { js: '${js}', wasm: '${wasm}', bytes: ${bytes} },")
endforeach()
string(APPEND files_json " }")

file(READ ${STAGE}/index.html index)
file(GLOB icons RELATIVE ${STAGE} ${STAGE}/icon*.png)
# The page swaps the 16-colour icons for the four-colour ones: it finds them by their names.
set(icon_names "{")
foreach(icon ${icons})
    publish(${icon} hashed)
    string(REPLACE "\"${icon}\"" "\"${hashed}\"" index "${index}")
    string(APPEND icon_names " '${icon}': '${hashed}',")
endforeach()
string(APPEND icon_names " }")

# Each edition installs as an app of its own (its own name, icons and start), in landscape.
set(manifest_names "{")
foreach(edition 16 4)
    if(edition STREQUAL "16")
        set(title "16 colours")
    else()
        set(title "four colours")
    endif()
    set(icon_list "")
    foreach(size 180 192 512)
        publish(icon${edition}-${size}.png icon_hashed)
        if(icon_list)
            string(APPEND icon_list ",\n")
        endif()
        string(APPEND icon_list "    { \"src\": \"${icon_hashed}\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\" }")
    endforeach()
    set(manifest "{
  \"id\": \"./?edition=${edition}\",
  \"name\": \"QUADRILLO (${title})\",
  \"short_name\": \"QUADRILLO ${edition}\",
  \"description\": \"Push the blocks onto the targets that fit them.\",
  \"start_url\": \"./?edition=${edition}\",
  \"scope\": \"./\",
  \"display\": \"fullscreen\",
  \"display_override\": [\"fullscreen\", \"standalone\"],
  \"orientation\": \"landscape\",
  \"background_color\": \"#000000\",
  \"theme_color\": \"#000000\",
  \"icons\": [
${icon_list}
  ]
}
")
    file(WRITE ${STAGE}/manifest${edition}.webmanifest "${manifest}")
    publish(manifest${edition}.webmanifest manifest_hashed)
    string(REPLACE "\"manifest${edition}.webmanifest\"" "\"${manifest_hashed}\"" index "${index}")
    string(APPEND manifest_names " '${edition}': '${manifest_hashed}',")
endforeach()
string(APPEND manifest_names " }")

file(READ ${STAGE}/page.js page)
string(REGEX REPLACE "/\\*FILES\\*/.*/\\*END\\*/" "${files_json}" page "${page}")
string(REPLACE "/*ICONS*/ {}" "${icon_names}" page "${page}")
string(REPLACE "/*MANIFESTS*/ {}" "${manifest_names}" page "${page}")
publish(page.js page_js "${page}")
publish(page.css page_css)
publish(gamepad.js gamepad_js)
string(REPLACE "\"page.js\"" "\"${page_js}\"" index "${index}")
string(REPLACE "\"page.css\"" "\"${page_css}\"" index "${index}")
string(REPLACE "\"gamepad.js\"" "\"${gamepad_js}\"" index "${index}")
file(WRITE ${SITE}/index.html "${index}")

# The service worker keeps every published file (not the compressed copies) for offline play;
# its cache is named after the list, so a new build replaces it.
file(GLOB kept RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM kept index.html)
list(SORT kept)
set(kept_json "[")
foreach(f ${kept})
    string(APPEND kept_json " '${f}',")
endforeach()
string(APPEND kept_json " ]")
file(SHA256 ${SITE}/index.html index_hash)
string(SHA256 build "${kept_json}${index_hash}")
string(SUBSTRING ${build} 0 12 build)
file(READ ${STAGE}/sw.js worker)
string(REPLACE "/*BUILD*/ 'unpublished'" "'${build}'" worker "${worker}")
string(REPLACE "/*FILES*/ []" "${kept_json}" worker "${worker}")
file(WRITE ${SITE}/sw.js "${worker}")

find_program(GZIP gzip)
find_program(BROTLI brotli)
file(GLOB published ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.wasm ${SITE}/*.webmanifest)
foreach(f ${published})
    if(GZIP)
        execute_process(COMMAND ${GZIP} -9 -n -k -f ${f} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "gzip failed on ${f}")
        endif()
    endif()
    if(BROTLI)
        execute_process(COMMAND ${BROTLI} -q 11 -k -f ${f} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "brotli failed on ${f}")
        endif()
    endif()
endforeach()
