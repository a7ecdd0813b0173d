# build.cmake - brings one build of the project's programs by another compiler up to date:
#
#     cmake -DDIR=<folder> "-DSETTINGS=<-DNAME=VALUE|...>" [-DJOBS=<n>] -P build.cmake
#
# The folder is configured from this folder's CMakeLists.txt when it is new or its settings are not
# the ones it was configured with (once configured, a folder brings itself up to date with the
# CMakeLists.txt files it read as it builds), then built. What the build tool says is shown only when
# it had something to do, so that a build with nothing to do stays quiet.
string(REPLACE "|" ";" settings "${SETTINGS}")
set(record ${DIR}/gauge-settings.txt)
set(configure TRUE)
if(EXISTS ${DIR}/CMakeCache.txt AND EXISTS ${record})
    file(READ ${record} configured_with)
    if(configured_with STREQUAL SETTINGS)
        set(configure FALSE)
    endif()
endif()
if(configure)
    file(REMOVE ${record})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${DIR} ${settings}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
    if(failed)
        message(FATAL_ERROR "the programs' build in ${DIR} did not configure:\n${said}")
    endif()
    file(WRITE ${record} "${SETTINGS}")
endif()
set(parallel --parallel)
if(JOBS)
    list(APPEND parallel ${JOBS})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR} ${parallel} RESULT_VARIABLE failed OUTPUT_VARIABLE said
                ERROR_VARIABLE said)
if(failed)
    message(FATAL_ERROR "the programs' build in ${DIR} failed:\n${said}")
endif()
# What the build tool says of a target it had nothing to do for.
string(REGEX REPLACE "(^|\n)(ninja: no work to do\\.|(\\[ *[0-9]+%\\] )?Built target [^\n]*|g?make(\\[[0-9]+\\])?: (Entering|Leaving) directory [^\n]*)" "\\1" news "${said}")
string(STRIP "${news}" news)
if(news)
    message("${said}")
endif()
