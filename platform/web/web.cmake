# platform/web/web.cmake -- the browser edition, built with emscripten (emcmake cmake): the magazine on the
# web backend and the replay tool on the scripted one, both as WebAssembly, and the static site around
# them. The tools that run at build time come from a desktop build: -DQUORVANE_HOST_TOOLS=DIR holds
# quorvane-issuec, quorvane-render-sid and quorvane-replay (and quorvane-screen-check for the tests). -DQUORVANE_LIBXMP_SOURCE=DIR is libxmp's
# source tree and -DQUORVANE_ZLIB_SOURCE=DIR zlib's (Debian's source packages; scripts/web fetches them).
set(QUORVANE_HOST_TOOLS "" CACHE PATH "desktop build holding quorvane-issuec, quorvane-render-sid, quorvane-replay")
set(QUORVANE_LIBXMP_SOURCE "" CACHE PATH "libxmp's source tree")
set(QUORVANE_ZLIB_SOURCE "" CACHE PATH "zlib's source tree")
if(NOT EXISTS ${QUORVANE_HOST_TOOLS}/quorvane-issuec OR NOT EXISTS ${QUORVANE_HOST_TOOLS}/quorvane-render-sid)
  message(FATAL_ERROR "QUORVANE_HOST_TOOLS (${QUORVANE_HOST_TOOLS}) has no quorvane-issuec and quorvane-render-sid")
endif()
if(NOT EXISTS ${QUORVANE_LIBXMP_SOURCE}/include/xmp.h)
  message(FATAL_ERROR "QUORVANE_LIBXMP_SOURCE (${QUORVANE_LIBXMP_SOURCE}) is not libxmp's source tree")
endif()
if(NOT EXISTS ${QUORVANE_ZLIB_SOURCE}/zlib.h)
  message(FATAL_ERROR "QUORVANE_ZLIB_SOURCE (${QUORVANE_ZLIB_SOURCE}) is not zlib's source tree")
endif()
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
# WebAssembly's 128-bit vectors: the hand-over turns four pixels at a time, and loops vectorise. Bulk
# memory (older in browsers than the vectors) makes the frame-wide copies and clears one instruction.
add_compile_options(-msimd128 -mbulk-memory)
add_link_options(-mbulk-memory)

# The issue, compiled by the desktop's issue compiler; the blobs (ISSUE_BLOBS, read from
# content/language.h by CMakeLists.txt) are assembled in WebAssembly's syntax.
set(ISSUE_DIR ${CMAKE_BINARY_DIR}/issue)
set(WEB_BLOBS_S ${ISSUE_DIR}/issue_blobs_wasm.S)
set(blobs "# the issue's blocks for WebAssembly, from the files quorvane-issuec writes\n")
foreach(blob ${ISSUE_BLOBS})
  string(REPLACE "-" "_" symbol "issue_blob_${blob}")
  string(APPEND blobs "    .section .rodata.${symbol},\"\",@\n    .globl ${symbol}\n    .p2align 4\n"
         "${symbol}:\n    .incbin \"${ISSUE_DIR}/${blob}.bin\"\n    .byte 0\n.L${symbol}_end:\n"
         "    .size ${symbol}, .L${symbol}_end-${symbol}\n")
  list(APPEND ISSUE_BLOB_FILES ${ISSUE_DIR}/${blob}.bin)
endforeach()
file(WRITE ${WEB_BLOBS_S}.in "${blobs}")
configure_file(${WEB_BLOBS_S}.in ${WEB_BLOBS_S} COPYONLY)
add_custom_command(
  OUTPUT ${ISSUE_DIR}/issue_data.cpp ${ISSUE_BLOB_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ISSUE_DIR}
  COMMAND ${QUORVANE_HOST_TOOLS}/quorvane-issuec ${CMAKE_SOURCE_DIR}/content ${ISSUE_DIR}
  DEPENDS ${QUORVANE_HOST_TOOLS}/quorvane-issuec ${CONTENT_FILES} ${CMAKE_BINARY_DIR}/content-listing.txt
  COMMENT "Compiling the issue's content"
  VERBATIM)
set_source_files_properties(${WEB_BLOBS_S} PROPERTIES OBJECT_DEPENDS "${ISSUE_BLOB_FILES}")

add_library(quorvane_core STATIC ${CORE_SOURCES} ${ISSUE_DIR}/issue_data.cpp ${WEB_BLOBS_S})
target_include_directories(quorvane_core PUBLIC ${CMAKE_SOURCE_DIR})

# libxmp as its own build makes it: every C file but the other systems' glue and the Pro-Wizard
# formats its Makefile leaves out (PROWIZ_OBJS2).
file(GLOB_RECURSE XMP_SOURCES ${QUORVANE_LIBXMP_SOURCE}/src/*.c)
list(FILTER XMP_SOURCES EXCLUDE REGEX "/src/(win32|os2)[/.]")
file(STRINGS ${QUORVANE_LIBXMP_SOURCE}/src/loaders/prowizard/Makefile unused REGEX "^PROWIZ_OBJS2[ \t]*=")
string(REGEX REPLACE "^PROWIZ_OBJS2[ \t]*=" "" unused "${unused}")
string(REGEX MATCHALL "[a-z0-9_]+\\.o" unused "${unused}")
foreach(object ${unused})
  string(REPLACE ".o" ".c" file ${object})
  list(REMOVE_ITEM XMP_SOURCES ${QUORVANE_LIBXMP_SOURCE}/src/loaders/prowizard/${file})
endforeach()
add_library(xmp STATIC ${XMP_SOURCES})
target_include_directories(xmp PUBLIC ${QUORVANE_LIBXMP_SOURCE}/include PRIVATE ${QUORVANE_LIBXMP_SOURCE}/src)
target_compile_definitions(xmp PRIVATE BUILDING_STATIC)
target_compile_options(xmp PRIVATE -w -O2)

# zlib for the replay's PNG files: the same version as the desktop's, so the files come out the same.
file(GLOB ZLIB_SOURCES ${QUORVANE_ZLIB_SOURCE}/*.c)
add_library(zlib STATIC ${ZLIB_SOURCES})
target_include_directories(zlib PUBLIC ${QUORVANE_ZLIB_SOURCE})
target_compile_options(zlib PRIVATE -w)

add_library(quorvane_platform_input STATIC platform/input.cpp)
target_include_directories(quorvane_platform_input PUBLIC ${CMAKE_SOURCE_DIR})
add_library(quorvane_platform_scale STATIC platform/scale.cpp platform/large_pages.cpp)
target_include_directories(quorvane_platform_scale PUBLIC ${CMAKE_SOURCE_DIR})
# The scaler's SSE2 loops, which emscripten turns into WebAssembly's vectors.
target_compile_options(quorvane_platform_scale PRIVATE -msse2)
# The frame buffers ask the platform for large pages.
target_link_libraries(quorvane_core PUBLIC quorvane_platform_scale)

set(WEB_LINK -sMODULARIZE=1 -sINVOKE_RUN=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXPORTED_RUNTIME_METHODS=[callMain,FS] -sENVIRONMENT=web)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS platform/web/*.cpp)
add_executable(quorvane shell/main.cpp ${WEB_SOURCES} platform/players/xm_renderer.cpp platform/players/fade.cpp)
target_compile_definitions(quorvane PRIVATE QUORVANE_VERSION="${PROJECT_VERSION}"
                                            QUORVANE_ISSUE="${PROJECT_VERSION_MAJOR}")
target_link_libraries(quorvane PRIVATE quorvane_core quorvane_platform_input quorvane_platform_scale xmp)
# xmp.h includes emscripten.h inside its extern "C" block, where C++ templates cannot be declared:
# having it included first makes that include a no-op.
set_source_files_properties(platform/players/xm_renderer.cpp PROPERTIES COMPILE_OPTIONS "-include;emscripten.h")
# The page's loop calls the program's turns (WebTurn) at its animation frames; main returns after
# start-up.
set(LIVE_LINK ${WEB_LINK} -sEXPORTED_FUNCTIONS=[_main,_WebMixXm,_WebTurn] --js-library ${CMAKE_SOURCE_DIR}/platform/web/library.js)
target_link_options(quorvane PRIVATE ${LIVE_LINK} -sEXPORT_NAME=QuorvaneLive)
set_target_properties(quorvane PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR}
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/library.js)

# The replay tool as it is, on the scripted backend; it runs to its end inside one call of main.
add_executable(quorvane-replay ${REPLAY_SOURCES} ${SCRIPTED_SOURCES} platform/web/replay/page.cpp)
target_link_libraries(quorvane-replay PRIVATE quorvane_core quorvane_platform_input zlib)
target_compile_definitions(quorvane-replay PRIVATE QUORVANE_REPLAY_PAGE)  # tells the page of its shots
target_link_options(quorvane-replay PRIVATE ${WEB_LINK} -sEXPORT_NAME=QuorvaneReplay -sEXIT_RUNTIME=1)
set_target_properties(quorvane-replay PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})

# The SID tune's recording, sent as Ogg Vorbis at the recording's own rate (decoded without resampling,
# so its loop points stay on their samples); a fixed stream serial keeps the file the same build to build.
set(SID_PCM ${CMAKE_BINARY_DIR}/sound/intro-sid.pcm)
add_custom_command(
  OUTPUT ${SID_PCM} ${SITE_DIR}/intro-sid.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE_DIR} ${CMAKE_BINARY_DIR}/sound
  COMMAND ${QUORVANE_HOST_TOOLS}/quorvane-render-sid ${SID_PCM} ${SITE_DIR}/intro-sid.json
  DEPENDS ${QUORVANE_HOST_TOOLS}/quorvane-render-sid ${CONTENT_FILES}
  COMMENT "Recording the intro's SID tune"
  VERBATIM)
add_custom_command(
  OUTPUT ${SITE_DIR}/intro-sid.ogg
  COMMAND oggenc --quiet --raw --raw-bits=16 --raw-chan=1 --raw-rate=44100 --raw-endianness=0 -q 0
          --serial=1 -o ${SITE_DIR}/intro-sid.ogg ${SID_PCM}
  DEPENDS ${SID_PCM}
  COMMENT "Compressing the intro's SID tune"
  VERBATIM)
file(GLOB PAGE_FILES CONFIGURE_DEPENDS platform/web/site/*)
list(REMOVE_ITEM PAGE_FILES ${CMAKE_SOURCE_DIR}/platform/web/site/index.html)
set(SITE_PAGE_FILES)
foreach(file ${PAGE_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${SITE_DIR}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${SITE_DIR}/${name}
                     DEPENDS ${file} VERBATIM)
  list(APPEND SITE_PAGE_FILES ${SITE_DIR}/${name})
endforeach()
# The text edition goes beside the page, linked from its start screen, when the desktop build made one.
set(TEXT_EDITION_NAME quorvane-${PROJECT_VERSION_MAJOR}.html)
file(READ ${CMAKE_SOURCE_DIR}/platform/web/site/index.html page)
if(EXISTS ${QUORVANE_HOST_TOOLS}/${TEXT_EDITION_NAME})
  string(REPLACE "<p id=\"text-edition\" hidden>" "<p id=\"text-edition\">" page "${page}")
  add_custom_command(OUTPUT ${SITE_DIR}/${TEXT_EDITION_NAME}
                     COMMAND ${CMAKE_COMMAND} -E copy ${QUORVANE_HOST_TOOLS}/${TEXT_EDITION_NAME} ${SITE_DIR}/
                     DEPENDS ${QUORVANE_HOST_TOOLS}/${TEXT_EDITION_NAME} VERBATIM)
  list(APPEND SITE_PAGE_FILES ${SITE_DIR}/${TEXT_EDITION_NAME})
endif()
string(REPLACE "quorvane-24.html" "${TEXT_EDITION_NAME}" page "${page}")
file(WRITE ${CMAKE_BINARY_DIR}/index.html.in "${page}")
configure_file(${CMAKE_BINARY_DIR}/index.html.in ${SITE_DIR}/index.html COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/site/index.html)
# The manifest's icons, drawn as the desktop's menu icon is.
add_custom_command(OUTPUT ${SITE_DIR}/icon-192.png ${SITE_DIR}/icon-512.png
                   COMMAND ${CMAKE_SOURCE_DIR}/platform/web/make-icons ${SITE_DIR}
                   DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/make-icons ${CMAKE_SOURCE_DIR}/packaging/make-icons
                           ${CMAKE_SOURCE_DIR}/content/intro-font.bmp
                   VERBATIM)
# Last, once every file is there: the service worker with their list, and the compressed copies.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/site-finished.stamp
  BYPRODUCTS ${SITE_DIR}/sw.js
  COMMAND ${CMAKE_SOURCE_DIR}/platform/web/finish-site ${SITE_DIR} ${CMAKE_SOURCE_DIR}/platform/web/service-worker.js
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/site-finished.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/finish-site ${CMAKE_SOURCE_DIR}/platform/web/service-worker.js
          ${SITE_DIR}/intro-sid.ogg ${SITE_DIR}/intro-sid.json ${SITE_DIR}/icon-192.png ${SITE_PAGE_FILES}
          ${SITE_DIR}/index.html quorvane quorvane-replay
  COMMENT "Writing the service worker and the compressed copies"
  VERBATIM)
add_custom_target(site ALL DEPENDS ${CMAKE_BINARY_DIR}/site-finished.stamp)

# The browser edition in headless chromium, against the desktop's replay tool and by its own backend.
if(QUORVANE_TESTS)
  enable_testing()
  include(${CMAKE_SOURCE_DIR}/tests/browser/browser.cmake)
  add_browser_test(web-replay ${CMAKE_SOURCE_DIR}/tests/web/replay.test.js ${SITE_DIR}
                   ${QUORVANE_HOST_TOOLS}/quorvane-replay ${CMAKE_SOURCE_DIR}/tests/golden)
  add_browser_test(web-live ${CMAKE_SOURCE_DIR}/tests/web/live.test.js ${SITE_DIR}
                   ${QUORVANE_HOST_TOOLS}/quorvane-replay)
  add_browser_test(web-site ${CMAKE_SOURCE_DIR}/tests/web/site.test.js ${SITE_DIR} ${SID_PCM}
                   ${CMAKE_SOURCE_DIR}/scripts/serve-site)
  add_browser_test(web-page ${CMAKE_SOURCE_DIR}/tests/web/page.test.js ${SITE_DIR}
                   ${QUORVANE_HOST_TOOLS}/quorvane-replay)
  add_browser_test(web-scale ${CMAKE_SOURCE_DIR}/tests/web/scale.test.js ${SITE_DIR}
                   ${QUORVANE_HOST_TOOLS}/quorvane-screen-check)
endif()

# The frame benchmark in the browser (bench/web/measure runs it): the web backend under the frames.
add_executable(quorvane-web-bench bench/web/frame_bench.cpp bench/web/whole_hand_over.cpp bench/issue_setup.cpp
               ${WEB_SOURCES} platform/players/xm_renderer.cpp platform/players/fade.cpp)
# The hand-over as it was, for comparing with in the same run: one pixel at a time.
set_source_files_properties(bench/web/whole_hand_over.cpp PROPERTIES COMPILE_OPTIONS -mno-simd128)
target_link_libraries(quorvane-web-bench PRIVATE quorvane_core quorvane_platform_input quorvane_platform_scale xmp)
target_link_options(quorvane-web-bench PRIVATE ${LIVE_LINK} -sEXPORT_NAME=QuorvaneBench)
set_target_properties(quorvane-web-bench PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/library.js)
