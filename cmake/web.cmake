# The web build (Emscripten): the libraries that the desktop build takes from
# Debian's packages are built here from their Debian sources, which
# scripts/web/setup.sh fetches into build-web-deps/src, as the same targets
# the desktop build uses, so the subsystems' build files need no changes.

set(BRIXOLAN_WEB_DEPS ${PROJECT_SOURCE_DIR}/build-web-deps CACHE PATH "Libraries built for the web")
set(web_prefix ${BRIXOLAN_WEB_DEPS}/prefix)
file(GLOB sdl_dir LIST_DIRECTORIES true ${BRIXOLAN_WEB_DEPS}/src/libsdl2-[0-9]*)
file(GLOB box2d_dir LIST_DIRECTORIES true ${BRIXOLAN_WEB_DEPS}/src/box2d-[0-9]*)
if(NOT sdl_dir OR NOT box2d_dir OR NOT EXISTS ${web_prefix}/include/glm)
  message(FATAL_ERROR "No web library sources in ${BRIXOLAN_WEB_DEPS}: run scripts/web/setup.sh first")
endif()

# SDL2 from its source with its own configuration for Emscripten
# (SDL_config_emscripten.h): only the parts a page uses, and no configure
# step, whose hundreds of compiler checks take minutes under Emscripten.
set(sdl_parts . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten libm loadso/dlopen
    locale locale/emscripten misc misc/emscripten power power/emscripten render render/software
    render/opengles2 sensor sensor/dummy stdlib thread thread/generic timer timer/unix video
    video/emscripten video/yuv2rgb)
set(sdl_sources)
foreach(part ${sdl_parts})
  file(GLOB part_sources ${sdl_dir}/src/${part}/*.c)
  list(APPEND sdl_sources ${part_sources})
endforeach()
add_library(brixolan_sdl2 STATIC ${sdl_sources})
target_include_directories(brixolan_sdl2 SYSTEM PUBLIC ${sdl_dir}/include)
target_include_directories(brixolan_sdl2 PRIVATE ${sdl_dir}/src)
target_compile_options(brixolan_sdl2 PRIVATE -w)
add_library(SDL2::SDL2 ALIAS brixolan_sdl2)

# Box2D from its source: every file, as its own build compiles them.
file(GLOB_RECURSE box2d_sources ${box2d_dir}/src/*.cpp)
add_library(brixolan_box2d STATIC ${box2d_sources})
target_include_directories(brixolan_box2d SYSTEM PUBLIC ${box2d_dir}/include)
target_include_directories(brixolan_box2d PRIVATE ${box2d_dir}/src)
target_compile_options(brixolan_box2d PRIVATE -w)
add_library(box2d::box2d ALIAS brixolan_box2d)

# Header-only libraries, copied from the system's packages.
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_prefix}/include")
# stb: the headers from the system's package, the functions compiled here.
add_library(brixolan_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/web_stb/stb_implementations.c)
target_include_directories(brixolan_stb SYSTEM PUBLIC ${web_prefix}/include/stb)
target_compile_options(brixolan_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS brixolan_stb)

# WebGL 2 stands in for OpenGL ES 3; Emscripten provides its headers.
add_library(PkgConfig::GLES INTERFACE IMPORTED)

# SQLite from its amalgamation, without the write-ahead log (no shared memory
# in the browser) and without threads.
file(GLOB sqlite_amalgamation ${BRIXOLAN_WEB_DEPS}/src/sqlite3-*/sqlite3.c)
list(GET sqlite_amalgamation 0 sqlite_c)
get_filename_component(sqlite_dir ${sqlite_c} DIRECTORY)
add_library(brixolan_sqlite STATIC ${sqlite_c})
target_include_directories(brixolan_sqlite SYSTEM PUBLIC ${sqlite_dir})
target_compile_definitions(brixolan_sqlite PRIVATE SQLITE_OMIT_WAL SQLITE_THREADSAFE=0
                                                   SQLITE_OMIT_LOAD_EXTENSION)
# Optimised for size, as SQLite advises: the page stores a few rows, and its
# largest file then compiles in half the time.
target_compile_options(brixolan_sqlite PRIVATE -w -Os)
add_library(SQLite::SQLite3 ALIAS brixolan_sqlite)

# Standard headers the web toolchain's C++ library lacks.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web_include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The page's WebGL 2 context (all of OpenGL ES 3), a heap that may grow, the
# browser's IndexedDB under the data folder, and the hooks the page calls.
add_link_options(-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1 -sALLOW_MEMORY_GROWTH=1
                 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
                 @${CMAKE_CURRENT_LIST_DIR}/web_link_flags.rsp)

# libdeflate from its Debian source (the portable C; no processor extensions).
file(GLOB deflate_dir LIST_DIRECTORIES true ${BRIXOLAN_WEB_DEPS}/src/libdeflate-*)
file(GLOB deflate_sources ${deflate_dir}/lib/*.c)
add_library(brixolan_deflate STATIC ${deflate_sources})
target_include_directories(brixolan_deflate SYSTEM PUBLIC ${deflate_dir})
target_compile_options(brixolan_deflate PRIVATE -w)
add_library(PkgConfig::DEFLATE ALIAS brixolan_deflate)

# The libraries' own files are compiled one by one, as their own builds do
# (many share file-local names), not in the batches the presets ask for.
foreach(library brixolan_sdl2 brixolan_box2d brixolan_stb brixolan_sqlite brixolan_deflate)
  set_target_properties(${library} PROPERTIES UNITY_BUILD OFF)
endforeach()
