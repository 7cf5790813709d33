# tests/scripts.cmake -- the content tools' own checks, and a check that committed content is what the
# generators make.
file(GLOB QUORVANE_TOOL_CHECKS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/*/check ${CMAKE_SOURCE_DIR}/tools/*/*/check)
file(GLOB QUORVANE_TOOL_GENERATORS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/*/generate ${CMAKE_SOURCE_DIR}/tools/*/*/generate)

foreach(script IN LISTS QUORVANE_TOOL_CHECKS)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tools ${script})
  get_filename_component(tool ${rel} DIRECTORY)
  string(REPLACE "/" "-" name ${tool})
  add_test(NAME check-${name} COMMAND ${script} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  # tools/text/check applies the issue compiler's text rules.
  set_tests_properties(check-${name} PROPERTIES TIMEOUT 600
                       ENVIRONMENT "QUORVANE_ISSUEC=$<TARGET_FILE:quorvane-issuec>")
endforeach()

foreach(script IN LISTS QUORVANE_TOOL_GENERATORS)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tools ${script})
  get_filename_component(tool ${rel} DIRECTORY)
  string(REPLACE "/" "-" name ${tool})
  add_test(NAME generated-${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check-generated ${script}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(generated-${name} PROPERTIES TIMEOUT 900)
endforeach()

# The chosen section's label must stay readable under the highlight the reader blends over it.
add_test(NAME art-chosen-label COMMAND ${CMAKE_SOURCE_DIR}/tools/art/measure --least 7
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# tools/text/selftest breaks copies of the texts one fault at a time (a number typed into a page by
# hand among them) and fails when tools/text/check misses one.
add_test(NAME text-selftest COMMAND ${CMAKE_SOURCE_DIR}/tools/text/selftest WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(text-selftest PROPERTIES TIMEOUT 600
                     ENVIRONMENT "QUORVANE_ISSUEC=$<TARGET_FILE:quorvane-issuec>")
