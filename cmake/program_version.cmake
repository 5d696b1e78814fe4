# Writes the programs' version into OUT (a header) when it differs from what the header holds:
# the version of the newest tag "vX.Y.Z" that `git describe` finds, with the commits since it
# and the commit ("0.2.0+3.g1a2b3c4"); without such a tag BASE plus the commit count and the
# commit ("0.2.0+git57.g1a2b3c4"); outside a git checkout BASE alone. "-dirty" becomes
# ".dirty" so that the text stays a Debian version.
# Run as: cmake -DSRC=dir -DBASE=x.y.z -DOUT=file -P program_version.cmake
set(version "${BASE}")
find_program(GIT git)
if(GIT AND EXISTS "${SRC}/.git")
  execute_process(COMMAND ${GIT} -C "${SRC}" describe --tags --match "v[0-9]*" --dirty
                  OUTPUT_VARIABLE described RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND described MATCHES "^v([0-9][0-9.]*)(-([0-9]+)-(g[0-9a-f]+))?(-dirty)?$")
    set(version "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_3)
      string(APPEND version "+${CMAKE_MATCH_3}.${CMAKE_MATCH_4}")
    endif()
    if(CMAKE_MATCH_5)
      string(APPEND version ".dirty")
    endif()
  else()
    execute_process(COMMAND ${GIT} -C "${SRC}" rev-list --count HEAD
                    OUTPUT_VARIABLE count RESULT_VARIABLE failed1 OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT} -C "${SRC}" rev-parse --short=7 HEAD
                    OUTPUT_VARIABLE commit RESULT_VARIABLE failed2 OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT} -C "${SRC}" diff --quiet HEAD RESULT_VARIABLE changed ERROR_QUIET)
    if(NOT failed1 AND NOT failed2)
      set(version "${BASE}+git${count}.g${commit}")
      if(changed)
        string(APPEND version ".dirty")
      endif()
    endif()
  endif()
endif()
set(text "// Made by the build from git describe; not in the repository.\n#pragma once\n#define SPW_PROGRAM_VERSION \"${version}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE "${OUT}" "${text}")
endif()
