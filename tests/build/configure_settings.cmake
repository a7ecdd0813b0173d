# What a build folder's configure accepts and refuses, in one folder configured again and again (so
# that the compilers are found once): StateNames of the wrong form stop it with an error naming the
# value, and a well-formed name other than the delivered one is accepted; a folder without the
# paired pair configures, tests included.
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
                -DTAVR_BULB_STATE_NAME=SWT00001 -DTAVR_TOGGLE_STATE_NAME=SWT00002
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

# StateNames.
foreach(variable TAVR_BULB_STATE_NAME TAVR_TOGGLE_STATE_NAME)
    foreach(bad SWT0001 SWT000012 swt00001 SWT0000A XYZ00001 "SWT 0001" SWT-0001 "")
        configure_with(result output TRUE "-D${variable}=${bad}")
        if(result EQUAL 0)
            list(APPEND failures "${variable}=\"${bad}\" was accepted")
        elseif(NOT output MATCHES "STATE_NAME \"${bad}\" is not \"SWT\" followed by five decimal digits")
            list(APPEND failures "${variable}=\"${bad}\" failed without naming the value: ${output}")
        endif()
    endforeach()
    configure_with(result output TRUE "-D${variable}=SWT90210")
    if(NOT result EQUAL 0)
        list(APPEND failures "${variable}=SWT90210 was refused: ${output}")
    endif()
endforeach()

# No paired pair, and the tests.
configure_with(result output FALSE -DGAUGE_BUILD_PAIRED=OFF -DBUILD_TESTING=ON)
if(NOT result EQUAL 0)
    list(APPEND failures "a folder without the paired pair did not configure:\n${output}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "configure settings:\n  ${text}")
endif()
