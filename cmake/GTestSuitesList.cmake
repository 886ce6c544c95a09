# Run after a gtest binary is built (cmake/GTestSuites.cmake): asks it for its suites and
# writes the ctest file that registers each as one test.
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # A suite's line is its name and a dot at the start of the line (a parameterised one
  # carries its instantiation: "Inputs/FuzzCorpusTest."), then "  # TypeParam ..." at most.
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content "add_test([=[${suite}]=] [==[${TEST_EXECUTABLE}]==] [=[--gtest_filter=${suite}.*]=])\n")
    string(APPEND content "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIRECTORY}]==]")
    if(TEST_ENVIRONMENT)
      string(APPEND content " ENVIRONMENT [=[${TEST_ENVIRONMENT}]=]")
    endif()
    string(APPEND content ")\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
