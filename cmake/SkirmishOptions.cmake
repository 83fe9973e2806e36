# Compiler settings shared by every target of the project: skirmish_options is linked
# privately into each library, program and test.
add_library(skirmish_options INTERFACE)
target_compile_options(skirmish_options INTERFACE -Wall -Wextra -Wpedantic)
if(SKIRMISH_WERROR)
  target_compile_options(skirmish_options INTERFACE -Werror)
endif()
if(SKIRMISH_SANITIZE)
  # float-cast-overflow is not part of "undefined" in GCC: a float too large for the integer it
  # is converted to is undefined behaviour all the same.
  target_compile_options(skirmish_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(skirmish_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# skirmish_add_library(name SOURCES...): a layer library rooted at the source tree, so that
# includes read as "platform/scene/Runtime.h".
function(skirmish_add_library name)
  add_library(${name} ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE skirmish_options)
endfunction()
