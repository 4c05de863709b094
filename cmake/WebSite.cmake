# The page: harvest-keep built for the browser into ${PROJECT_BINARY_DIR}/site, with index.html,
# the .js, .wasm and .data files and gzip copies of each, ready to serve as static files; and
# harvest-keep-node, the same runner for node (headless), for comparing runs and frame costs
# with the native build.

set(HK_SITE ${PROJECT_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${HK_SITE})

# The interface fonts, cut at build time to the characters the game draws. They are packed at
# the path the renderer reads natively, so the renderer is the same on both targets.
set(HK_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(HK_FONT_OUT ${PROJECT_BINARY_DIR}/fonts)
set(HK_FONT_TEXT ${HK_FONT_OUT}/characters.txt)
file(GLOB_RECURSE HK_CONTENT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
file(GLOB_RECURSE HK_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
     ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/engine/gl/*.cpp
     ${PROJECT_SOURCE_DIR}/engine/gl/*.h)
add_custom_command(OUTPUT ${HK_FONT_TEXT}
                   COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/font_subset/font_text.py ${HK_FONT_TEXT}
                           ${PROJECT_SOURCE_DIR}/content ${HK_GENERATED_CONTENT} -- ${PROJECT_SOURCE_DIR}/game
                           ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/engine/gl
                   DEPENDS ${PROJECT_SOURCE_DIR}/tools/font_subset/font_text.py ${HK_CONTENT_FILES}
                           ${HK_TEXT_SOURCES} ${HK_ART_OUTPUTS}
                   COMMENT "Listing the characters the game draws")
set(HK_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(HK_FONT_FILES "")
set(HK_FONT_PRELOAD "")
foreach(font ${HK_FONTS})
  add_custom_command(OUTPUT ${HK_FONT_OUT}/${font}
                     COMMAND /usr/bin/python3 -m fontTools.subset ${HK_FONT_DIR}/${font} --text-file=${HK_FONT_TEXT}
                             --output-file=${HK_FONT_OUT}/${font} --no-hinting --layout-features= --name-IDs=
                             --drop-tables+=FFTM
                     DEPENDS ${HK_FONT_TEXT} ${HK_FONT_DIR}/${font}
                     COMMENT "Cutting ${font} to the game's characters")
  list(APPEND HK_FONT_FILES ${HK_FONT_OUT}/${font})
  list(APPEND HK_FONT_PRELOAD "${HK_FONT_OUT}/${font}@${HK_FONT_DIR}/${font}")
endforeach()
add_custom_target(hk_fonts DEPENDS ${HK_FONT_FILES})

# What goes into harvest-keep.data, as a response file for the link: the content (minified),
# the generated art and the cut fonts, in a fixed order that puts alike files side by side.
set(HK_PACK_DIR ${PROJECT_BINARY_DIR}/packed)
set(HK_PACK_LIST ${HK_PACK_DIR}/data.rsp)
add_custom_command(OUTPUT ${HK_PACK_LIST}
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${HK_PACK_DIR}/content ${HK_PACK_DIR}/generated
                   COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/pack_data/pack_data.py ${HK_PACK_DIR} ${HK_PACK_LIST}
                           ${PROJECT_SOURCE_DIR}/content@/content ${HK_GENERATED_CONTENT}@/generated ${HK_FONT_PRELOAD}
                   DEPENDS ${PROJECT_SOURCE_DIR}/tools/pack_data/pack_data.py ${HK_CONTENT_FILES} ${HK_ART_OUTPUTS}
                           ${HK_FONT_FILES}
                   COMMENT "Laying out the packed data")
add_custom_target(hk_pack DEPENDS ${HK_PACK_LIST})
add_dependencies(hk_pack hk_art hk_fonts)

# The browser's runner: the page's events, the data folder in browser storage, the content and
# fonts packed into harvest-keep.data (fetched by the page with a progress bar).
set(HK_WEB_SOURCES ${PROJECT_SOURCE_DIR}/web/storage.js ${PROJECT_SOURCE_DIR}/web/index.html)
set_target_properties(harvest-keep PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HK_SITE}
                      LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/storage.js;${HK_PACK_LIST}")
target_compile_definitions(harvest-keep PRIVATE HK_BROWSER=1)
target_link_options(harvest-keep PRIVATE
  -sENVIRONMENT=web -lidbfs.js "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/storage.js"
  "SHELL:-sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString]"
  "SHELL:-sEXPORTED_FUNCTIONS=[_main,_hk_web_state,_hk_web_hide,_hk_web_yield,_hk_web_export,_hk_web_import,_hk_web_set_render_scale]"
  "@${HK_PACK_LIST}")
add_dependencies(harvest-keep hk_fonts hk_pack)

# The page itself with its script, manifest, icons (drawn by the sprite tool) and service
# worker, and precompressed copies for servers that send them as they are (scripts/serve-web).
set(HK_ICONS ${HK_SITE}/icon-32.png ${HK_SITE}/icon-48.png ${HK_SITE}/icon-192.png ${HK_SITE}/icon-512.png)
add_custom_command(OUTPUT ${HK_ICONS}
                   COMMAND sprite_gen --app-icons ${HK_SITE}
                   DEPENDS sprite_gen
                   COMMENT "Drawing the page's icons")
set(HK_SITE_COPIED app.js manifest.webmanifest)
set(HK_SITE_COPIES "")
foreach(f ${HK_SITE_COPIED})
  add_custom_command(OUTPUT ${HK_SITE}/${f}
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${f} ${HK_SITE}/${f}
                     DEPENDS ${PROJECT_SOURCE_DIR}/web/${f})
  list(APPEND HK_SITE_COPIES ${HK_SITE}/${f})
endforeach()
add_custom_command(OUTPUT ${HK_SITE}/index.html ${HK_SITE}/sw.js ${HK_SITE}/favicon.ico
                   COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/cmake/web_site.py ${PROJECT_SOURCE_DIR}/web ${HK_SITE}
                   DEPENDS ${PROJECT_SOURCE_DIR}/cmake/web_site.py ${PROJECT_SOURCE_DIR}/web/index.html
                           ${PROJECT_SOURCE_DIR}/web/sw.js harvest-keep ${HK_ICONS} ${HK_SITE_COPIES}
                   COMMENT "Finishing the page and its service worker")
set(HK_SITE_FILES ${HK_SITE}/index.html ${HK_SITE}/harvest-keep.js ${HK_SITE}/harvest-keep.wasm
    ${HK_SITE}/harvest-keep.data ${HK_SITE}/sw.js ${HK_SITE}/favicon.ico ${HK_SITE_COPIES})
set(HK_SITE_GZ "")
foreach(f ${HK_SITE_FILES})
  list(APPEND HK_SITE_GZ ${f}.gz)
endforeach()
add_custom_command(OUTPUT ${HK_SITE_GZ}
                   COMMAND gzip -9 -n -k -f ${HK_SITE_FILES}
                   DEPENDS harvest-keep ${HK_SITE_FILES}
                   COMMENT "Compressing the page")
add_custom_target(hk_site ALL DEPENDS ${HK_SITE_GZ})

# The headless runner for node, on the real file system.
add_executable(harvest-keep-node ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(harvest-keep-node PRIVATE hk_app)
set_target_properties(harvest-keep-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
hk_project_target(harvest-keep-node)
hk_node_program(harvest-keep-node)
add_dependencies(harvest-keep-node hk_art)
