# Runs when ctest reads the test list (a TEST_INCLUDE_FILES script, not at configure time): makes
# the ctest tests of a test binary from its GoogleTest suites. A suite runs whole in one process,
# and small suites share one, in the order the binary lists them, until a process holds about
# TAVRIK_TESTS_PER_PROCESS tests: under the sanitizers a start and exit of the binary costs a
# second of CPU or more (mapping it, the leak check's scan), more than most suites' tests. A
# test is named after its suites joined by "+", so `ctest -R OrdersScreenTest` still finds it.
#
# A suite whose name ends in "ScreensFitTest" (a walk over every screen, one test per screen)
# runs one test per process: a screen's test takes up to a minute, and the walk as a whole would
# keep one process busy for the whole run. Such a process is named after its test, screen and all.
#
# Tests whose name ends in "ForALook" make pictures for people (scripts/render runs them) and
# are left out. A suite with no other test gets no entry.
#
# Expects: TAVRIK_TEST_BINARY, TAVRIK_TEST_LIST (a cache file next to the binary),
# TAVRIK_TEST_TIMEOUT (seconds per process), TAVRIK_TESTS_PER_PROCESS.

if(NOT EXISTS "${TAVRIK_TEST_BINARY}")
  add_test("${TAVRIK_TEST_BINARY}_NOT_BUILT" "${TAVRIK_TEST_BINARY}_NOT_BUILT")
  return()
endif()

# Listing a binary of a gigabyte takes a second: done again only when the binary (or how its
# tests are grouped) changed.
if(NOT EXISTS "${TAVRIK_TEST_LIST}" OR "${TAVRIK_TEST_BINARY}" IS_NEWER_THAN "${TAVRIK_TEST_LIST}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${TAVRIK_TEST_LIST}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${TAVRIK_TEST_LIST}")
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
        if(NOT DEFINED count_${suite})
          list(APPEND suites "${suite}")
          set(count_${suite} 0)
        endif()
        math(EXPR count_${suite} "${count_${suite}} + 1")
        list(APPEND tests_${suite} "${test}")
      endif()
    endif()
  endforeach()

  set(script "")
  set(group "")
  set(group_count 0)
  # Writes the group gathered so far as one ctest test.
  macro(tavrik_write_group)
    if(group)
      list(JOIN group "+" name)
      list(TRANSFORM group APPEND ".*")
      list(JOIN group ":" filter)
      string(APPEND script
        "add_test([==[${name}]==] [==[${TAVRIK_TEST_BINARY}]==] "
        "[==[--gtest_filter=${filter}-*.*ForALook]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TAVRIK_TEST_TIMEOUT})\n")
    endif()
    set(group "")
    set(group_count 0)
  endmacro()
  foreach(suite IN LISTS suites)
    # A walk over every screen: each screen's test in a process of its own, started before the
    # other processes so that the run as a whole ends about when the longest process does.
    if(suite MATCHES "ScreensFitTest$")
      tavrik_write_group()
      foreach(test IN LISTS tests_${suite})
        set(name "${suite}.${test}")
        string(APPEND script
          "add_test([==[${name}]==] [==[${TAVRIK_TEST_BINARY}]==] [==[--gtest_filter=${name}]==])\n"
          "set_tests_properties([==[${name}]==] PROPERTIES COST 10000 TIMEOUT "
          "${TAVRIK_TEST_TIMEOUT})\n")
      endforeach()
      continue()
    endif()
    list(APPEND group "${suite}")
    math(EXPR group_count "${group_count} + ${count_${suite}}")
    if(group_count GREATER_EQUAL TAVRIK_TESTS_PER_PROCESS)
      tavrik_write_group()
    endif()
  endforeach()
  tavrik_write_group()
  file(WRITE "${TAVRIK_TEST_LIST}" "${script}")
endif()

include("${TAVRIK_TEST_LIST}")
