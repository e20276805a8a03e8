# Compiler settings and the helpers that every directory uses.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Werror
                    -Wno-missing-field-initializers -fno-semantic-interposition)
# The grammars' argument lists are packed while compiling, in more steps than Clang allows at first.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-fconstexpr-steps=100000000>)
if(VYX_SANITIZE)
  add_compile_options(-g1 -fsanitize=address,undefined -fno-sanitize-recover=all
                      -D_GLIBCXX_ASSERTIONS)
  # What one stage of a report hands the next is checked as it is handed over (hostif/invariant.h).
  add_compile_definitions(VYX_CHECK_INVARIANTS)
  add_link_options(-fsanitize=address,undefined)
  if(VYX_LIBFUZZER)
    # Coverage for libFuzzer over the whole tree; only the fuzz targets link the engine itself.
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
  endif()
else()
  # When it optimises, GCC 12 sees overlapping copies in plain assignments to std::string.
  add_compile_options(-Wno-restrict)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Collects the C++ sources below the given directories.
function(vyx_sources variable)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Adds a loadable image, lib/NAME.so, that exports only what the version script lists.
function(vyx_image name exports)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" LINK_DEPENDS ${exports})
  target_link_libraries(${name} PRIVATE hostif image_frame)
  target_link_options(${name} PRIVATE LINKER:--version-script=${exports} LINKER:-Bsymbolic
                      LINKER:--as-needed)
  # Clang puts the sanitizer runtime in the executable alone, and an image finds it on loading.
  if(NOT (VYX_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  add_dependencies(images ${name})
endfunction()
add_custom_target(images)
