# The web build (emscripten). Its toolchain sees only emscripten's own sysroot, so the
# header-only libraries come from a folder of their own in the build tree, links to the
# system's copies one library at a time (never the whole of /usr/include, whose C and C++
# headers would shadow the sysroot's). GLFW and WebGL2 come from emscripten's ports; GoogleTest
# is built from Debian's sources.

set(HK_WEB_INCLUDE ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${HK_WEB_INCLUDE})
foreach(lib nlohmann glm tweeny stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "web build: /usr/include/${lib} is missing (run ./scripts/setup)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${HK_WEB_INCLUDE}/${lib} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${HK_WEB_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${HK_WEB_INCLUDE})
set(HK_STB_INCLUDE ${HK_WEB_INCLUDE}/stb)

# The engine's frame guard relies on exceptions; WebAssembly's own are faster and smaller than
# the JavaScript emulation. Every object and every link must agree on the model.
add_compile_options(-fwasm-exceptions)
# emscripten 3.1.6 pairs clang 14 with libc++ 13, whose coroutines are still the experimental
# ones that clang 14 calls deprecated; the engine's compat header picks them on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Programs run under node at build and test time (tools, the unit suite, the headless runner)
# see the real file system, and compile their module synchronously (node's fetch cannot read a
# file path).
set(HK_NODE_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
function(hk_node_program target)
  target_link_options(${target} PRIVATE ${HK_NODE_LINK_OPTIONS})
endfunction()

# GLM's vector and quaternion operators are the small functions the simulation calls most; at
# -Oz they would stay calls. Forced inline, they cost little size and a lot less frame time.
add_compile_definitions(GLM_FORCE_INLINE)
# The standard library's small functions forced inline too: see cmake/WebInline.h.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-include${PROJECT_SOURCE_DIR}/cmake/WebInline.h>)
