# What a build folder's configure accepts and refuses, in one folder configured again and again (so
# that the compilers are found once): StateNames of the wrong form stop it with an error naming each
# bad setting and its value, and well-formed names other than the delivered ones are accepted; a
# folder without the paired pair configures, tests included.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(build ${WORK_DIR}/build)

# Configures the folder with the delivered settings and then `settings`; the result and everything
# the configure printed, with CMake's line wrapping folded into single spaces when `fold` is set.
function(configure_with result_var output_var fold)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build}
                -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
                -DGAUGE_DIST_DIR=${WORK_DIR}/dist -DBUILD_TESTING=OFF -DGAUGE_BUILD_PAIRED=ON
                -DTAVR_BULB_STATE_NAME=SWT00001 -DTAVR_TOGGLE_STATE_NAME=SWT00002 -DPAIRED_STATE_NAME=SWT00003
                # The configure's own tools from the build folder that runs this test, built already.
                -DGAUGE_NATIVE_TOOL_DIR=${NATIVE_TOOL_DIR} ${ARGN}
        WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(fold)
        string(REGEX REPLACE "[ \n]+" " " output "${output}")
    endif()
    set(${result_var} ${result} PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

# StateNames: each bad value given to every StateName setting at once, a different one to each, so
# that each configure is refused for several and must name each; then well-formed names other than
# the delivered ones are accepted, in a folder without the paired pair, tests included.
set(bad_names SWT0001 SWT000012 swt00001 SWT0000A XYZ00001 "SWT 0001" SWT-0001 "")
set(settings TAVR_BULB_STATE_NAME TAVR_TOGGLE_STATE_NAME PAIRED_STATE_NAME)
list(LENGTH bad_names count)
math(EXPR last "${count} - 1")
foreach(first RANGE ${last})
    set(arguments "")
    set(given "")
    foreach(setting ${settings})
        list(LENGTH given offset)
        math(EXPR index "(${first} + ${offset}) % ${count}")
        list(GET bad_names ${index} bad)
        list(APPEND arguments "-D${setting}=${bad}")
        list(APPEND given "${setting}=\"${bad}\"")
    endforeach()
    list(JOIN given ", " given)
    configure_with(result output TRUE ${arguments})
    if(result EQUAL 0)
        list(APPEND failures "${given} was accepted")
        continue()
    endif()
    foreach(setting bad IN ZIP_LISTS settings arguments)
        string(REGEX REPLACE "^-D[A-Z_]+=" "" bad "${bad}")
        if(NOT output MATCHES "${setting} \"${bad}\" is not \"SWT\" followed by five decimal digits")
            list(APPEND failures "${given} failed without naming ${setting}'s value: ${output}")
        endif()
    endforeach()
endforeach()

configure_with(result output FALSE -DTAVR_BULB_STATE_NAME=SWT90210 -DTAVR_TOGGLE_STATE_NAME=SWT90211
               -DGAUGE_BUILD_PAIRED=OFF -DBUILD_TESTING=ON)
if(NOT result EQUAL 0)
    list(APPEND failures "SWT90210 and SWT90211, in a folder without the paired pair, tests included, were refused:\n${output}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "configure settings:\n  ${text}")
endif()
