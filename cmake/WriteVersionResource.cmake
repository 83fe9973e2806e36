# Writes the built-in "Version" resource (a VersionData asset) for the build.
#   cmake -DOUTPUT=<file> -DPROJECT_VERSION=<major.minor.build> [-DSOURCE_DIR=<repo>] -P WriteVersionResource.cmake
# Branch and commit come from git in SOURCE_DIR ("local" and "unknown" outside a git checkout;
# "detached" for a checkout of a bare commit); the cloud build number from the environment
# variable SKIRMISH_BUILD_NUMBER (0 when absent or not a whole number). The file is rewritten
# only when its text changes, so an unchanged commit rebuilds nothing.
cmake_minimum_required(VERSION 3.25)

if(NOT OUTPUT)
  message(FATAL_ERROR "WriteVersionResource: OUTPUT (the file to write) is required")
endif()
if(NOT PROJECT_VERSION MATCHES "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?")
  message(FATAL_ERROR "WriteVersionResource: PROJECT_VERSION '${PROJECT_VERSION}' is not major.minor[.build]")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(build "${CMAKE_MATCH_4}")
if("${build}" STREQUAL "")
  set(build 0)
endif()
foreach(var major minor build)
  math(EXPR ${var} "${${var}}")  # "07" is not a JSON number; 7 is
endforeach()

set(cloud_build 0)
if(DEFINED ENV{SKIRMISH_BUILD_NUMBER} AND "$ENV{SKIRMISH_BUILD_NUMBER}" MATCHES "^[0-9]+$")
  # Keep it within a 32-bit int, as the record holds it.
  if("$ENV{SKIRMISH_BUILD_NUMBER}" LESS_EQUAL 2147483647)
    set(cloud_build "$ENV{SKIRMISH_BUILD_NUMBER}")
    math(EXPR cloud_build "${cloud_build}")  # drops leading zeros
  endif()
endif()

set(branch "local")
set(commit "unknown")
find_program(GIT_PROGRAM git)
if(SOURCE_DIR AND GIT_PROGRAM)
  execute_process(COMMAND ${GIT_PROGRAM} rev-parse --short HEAD
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND NOT out STREQUAL "")
    set(commit "${out}")
    execute_process(COMMAND ${GIT_PROGRAM} symbolic-ref --short -q HEAD
      WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc EQUAL 0 AND NOT out STREQUAL "")
      set(branch "${out}")
    else()
      set(branch "detached")
    endif()
  endif()
endif()

# JSON strings: escape the backslash first, then the quote (git allows quotes in branch names).
foreach(var branch commit)
  string(REPLACE "\\" "\\\\" ${var} "${${var}}")
  string(REPLACE "\"" "\\\"" ${var} "${${var}}")
endforeach()

set(text "{\"type\":\"VersionData\",\"fields\":{\"VersionMajor\":${major},\"VersionMinor\":${minor},\"VersionBuild\":${build},\"CloudBuildNumber\":${cloud_build},\"Branch\":\"${branch}\",\"CommitId\":\"${commit}\"}}\n")

set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
