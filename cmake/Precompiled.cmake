# Precompiled headers: the standard library and third-party headers that nearly every file
# includes are parsed once per target instead of once per file (about a third of a test
# build's compile time). Only headers that change with a Debian upgrade go in here, never
# the project's own: a file that forgets one of its includes must still fail to build
# with BRONDEL_PCH=OFF, the way the layer check and clang-tidy see it.
option(BRONDEL_PCH "Precompile the standard and third-party headers" ON)

set(BRONDEL_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstring> <deque>
  <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <random> <set>
  <string> <string_view> <thread> <unordered_map> <utility> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp> <spdlog/spdlog.h>)

# brondel_precompile(target [TESTS]): TESTS adds the test framework's headers.
function(brondel_precompile target)
  if(NOT BRONDEL_PCH)
    return()
  endif()
  set(headers ${BRONDEL_PCH_HEADERS})
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
