# Every .cpp and .h below dir, minus the sub-folders named in the list excluded.
function(tavrik_collect_sources out dir excluded)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  foreach(folder IN LISTS excluded)
    list(FILTER sources EXCLUDE REGEX "^${dir}/${folder}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A library is every .cpp below its folder, so adding a file needs no CMake edit.
# EXCLUDE names sub-folders that belong to another library.
function(tavrik_add_library name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK" ${ARGN})
  tavrik_collect_sources(sources "${dir}" "${ARG_EXCLUDE}")
  if(NOT sources)
    # A layer that has no code yet still links, so the others can name it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  tavrik_use_unity_build(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# One test binary per library; its suites are discovered when ctest runs.
function(tavrik_add_tests name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LINK" ${ARGN})
  tavrik_collect_sources(sources "${dir}" "${ARG_EXCLUDE}")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  tavrik_use_unity_build(${name})
  target_link_libraries(${name} PRIVATE tavrik_test_support ${ARG_LINK})
  target_precompile_headers(${name} REUSE_FROM tavrik_test_support)
  # Linked at a fixed address: a position-independent binary of this size (the sanitizers'
  # checks carry millions of pointers to their source locations) spends a second relocating
  # them at every start, and a test process starts once per few suites.
  target_link_options(${name} PRIVATE -no-pie)
  # ctest learns the suites when it runs (cmake/TavrikTestSuites.cmake), a few per process.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(TAVRIK_TEST_BINARY [==[$<TARGET_FILE:${name}>]==])
set(TAVRIK_TEST_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
set(TAVRIK_TEST_TIMEOUT 600)
set(TAVRIK_TESTS_PER_PROCESS 25)
include([==[${PROJECT_SOURCE_DIR}/cmake/TavrikTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
