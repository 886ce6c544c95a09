# Registers a gtest binary with ctest as one test per suite rather than one per test case.
# A sanitized test process costs about half a CPU-second before its first test (mapping the
# binary, the sanitizers' shadow and globals), which over nearly eight hundred cases was
# most of the suites' CPU; a suite is still small enough to run in parallel and to point
# at its failing case, whose name and output ctest shows.
#   brondel_gtest_suites(target [ENVIRONMENT var=value...])
set(BRONDEL_GTEST_SUITES_LIST "${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake")
function(brondel_gtest_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>" -D "CTEST_FILE=${ctest_file}"
            -D "TEST_ENVIRONMENT=${ARG_ENVIRONMENT}" -D "TEST_WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
            -P "${BRONDEL_GTEST_SUITES_LIST}"
    BYPRODUCTS "${ctest_file}"
    VERBATIM)
  # ctest reads the file when it runs, so the suites follow the binary without a reconfigure.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${ctest_file}")
endfunction()
