# Runs when ctest reads the test list (a TEST_INCLUDE_FILES script, not at configure time): makes
# one ctest test of each GoogleTest suite of a test binary. A suite runs in one process, so the
# binary's start and exit (under the sanitizers, a second or more of mapping, registering globals
# and scanning for leaks) is paid once per suite instead of once per test; a suite's tests share
# their fixture's file and were written to run one after another.
#
# Tests whose name ends in "ForALook" make pictures for people (scripts/render runs them) and
# are left out. A suite with no other test gets no entry.
#
# Expects: TAVRIK_TEST_BINARY, TAVRIK_TEST_LIST (a cache file next to the binary),
# TAVRIK_TEST_TIMEOUT (seconds per suite).

if(NOT EXISTS "${TAVRIK_TEST_BINARY}")
  add_test("${TAVRIK_TEST_BINARY}_NOT_BUILT" "${TAVRIK_TEST_BINARY}_NOT_BUILT")
  return()
endif()

# Listing a binary of a gigabyte takes a second: done again only when the binary changed.
if(NOT EXISTS "${TAVRIK_TEST_LIST}" OR "${TAVRIK_TEST_BINARY}" IS_NEWER_THAN "${TAVRIK_TEST_LIST}")
  execute_process(
    COMMAND "${TAVRIK_TEST_BINARY}" --gtest_list_tests
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listing_result
    TIMEOUT 120)
  if(NOT listing_result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${TAVRIK_TEST_BINARY} failed (${listing_result}):\n"
                        "${listing}\n${listing_errors}")
  endif()

  # A parameter printed after "#" may hold ";" or a bracket, which a CMake list would take for
  # its own syntax (a "[" keeps every later line in one element): neither is part of a name.
  string(REGEX REPLACE "[][;]" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite "")
  foreach(line IN LISTS lines)
    # "Suite." or "Prefix/Suite/0.  # TypeParam = …" opens a suite; "  Test" or
    # "  Test/0  # GetParam() = …" is one of its tests.
    if(line MATCHES "^([^ #]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(suite AND line MATCHES "^  ([^ #]+)")
      set(test "${CMAKE_MATCH_1}")
      if(NOT test MATCHES "ForALook$" AND NOT test MATCHES "^DISABLED_"
         AND NOT suite MATCHES "(^|/)DISABLED_")
        list(APPEND suites "${suite}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)

  set(script "")
  foreach(suite IN LISTS suites)
    string(APPEND script
      "add_test([==[${suite}]==] [==[${TAVRIK_TEST_BINARY}]==] "
      "[==[--gtest_filter=${suite}.*-*.*ForALook]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${TAVRIK_TEST_TIMEOUT})\n")
  endforeach()
  file(WRITE "${TAVRIK_TEST_LIST}" "${script}")
endif()

include("${TAVRIK_TEST_LIST}")
