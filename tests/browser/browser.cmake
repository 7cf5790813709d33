# tests/browser/browser.cmake -- browser tests on Debian's chromium: npm ci into the build tree once per
# ctest run, then each test's node script with those modules.
set(BROWSER_MODULES ${CMAKE_BINARY_DIR}/browser)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package.json ${BROWSER_MODULES}/package.json COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package-lock.json ${BROWSER_MODULES}/package-lock.json COPYONLY)
add_test(NAME browser-modules COMMAND npm ci --no-audit --no-fund --prefer-offline
         WORKING_DIRECTORY ${BROWSER_MODULES})
set_tests_properties(browser-modules PROPERTIES FIXTURES_SETUP browser TIMEOUT 600)

# add_browser_test(NAME SCRIPT [ARGS...]): runs `node SCRIPT ARGS...` after the modules are in place.
function(add_browser_test name script)
  add_test(NAME ${name} COMMAND node ${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED browser TIMEOUT 600
                       ENVIRONMENT "NODE_PATH=${BROWSER_MODULES}/node_modules")
endfunction()

add_browser_test(browser-launcher ${CMAKE_CURRENT_LIST_DIR}/launcher.test.js)
# The text edition against the program's own dump of its pages, in the build that makes both (not the
# browser edition's, whose replay tool is WebAssembly).
if(DEFINED TEXT_EDITION)
  add_browser_test(browser-text-edition ${CMAKE_CURRENT_LIST_DIR}/text_edition.test.js ${TEXT_EDITION}
                   $<TARGET_FILE:quorvane-replay> ${CMAKE_SOURCE_DIR}/content)
  add_browser_test(browser-text-edition-print ${CMAKE_CURRENT_LIST_DIR}/text_edition_print.test.js
                   ${TEXT_EDITION} $<TARGET_FILE:quorvane-replay>)
  add_browser_test(browser-text-edition-shots ${CMAKE_CURRENT_LIST_DIR}/text_edition_shots.test.js
                   ${TEXT_EDITION} ${CMAKE_SOURCE_DIR}/docs/text-edition)
endif()
