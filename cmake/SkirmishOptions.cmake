# Compiler settings shared by every target of the project: skirmish_options is linked
# privately into each library, program and test.
add_library(skirmish_options INTERFACE)
target_compile_options(skirmish_options INTERFACE -Wall -Wextra -Wpedantic)
if(SKIRMISH_WERROR)
  target_compile_options(skirmish_options INTERFACE -Werror)
endif()
if(SKIRMISH_SANITIZE)
  target_compile_options(skirmish_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(skirmish_options INTERFACE -fsanitize=address,undefined)
endif()

# skirmish_add_library(name SOURCES...): a layer library rooted at the source tree, so that
# includes read as "platform/scene/Runtime.h".
function(skirmish_add_library name)
  add_library(${name} ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE skirmish_options)
endfunction()
