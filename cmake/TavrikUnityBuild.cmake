# Unity builds: each target compiles its sources sixteen to a translation unit. A cold build of
# the sanitized tests is then a fraction of the time (the precompiled headers, the Qt headers
# outside them and every inline function are read and compiled once per sixteen files instead
# of once per file), which keeps a fresh CI run on a small machine within its time. Turn it off
# for a quick edit-compile loop: -DTAVRIK_UNITY_BUILD=OFF.
#
# Every source shares its translation unit, so a name a file keeps to itself must not be one a
# neighbour defines too: icon code points come from core/design/theme/glyphs.h, a source's own
# helpers carry names that say what they are, and a test file whose helpers would meet a
# neighbour's keeps them, with its tests, in a namespace named after it (tavrik::test::<file>).
option(TAVRIK_UNITY_BUILD "Compile sources in batches of sixteen" ON)
if(TAVRIK_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ takes a file included into a unity source for a header, and then warns that a coroutine
  # frame holding a type of that file's anonymous namespace has a field of internal linkage.
  add_compile_options(-Wno-subobject-linkage)
endif()

# Called from the folder that defines the target.
function(tavrik_use_unity_build target)
  if(NOT TAVRIK_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()
