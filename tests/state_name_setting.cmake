# Configures the project with StateNames of the wrong form: each must stop the configure with an
# error naming the value; a well-formed name other than the delivered one must be accepted.
file(REMOVE_RECURSE ${WORK_DIR})

function(configure_with variable value result_var output_var)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}
                -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
                -DGAUGE_DIST_DIR=${WORK_DIR}/dist -DBUILD_TESTING=OFF
                -DTAVR_BULB_STATE_NAME=SWT00001 -DTAVR_TOGGLE_STATE_NAME=SWT00002 "-D${variable}=${value}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${result_var} ${result} PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(variable TAVR_BULB_STATE_NAME TAVR_TOGGLE_STATE_NAME)
    foreach(bad SWT0001 SWT000012 swt00001 SWT0000A XYZ00001 "SWT 0001" SWT-0001 "")
        configure_with(${variable} "${bad}" result output)
        string(REGEX REPLACE "[ \n]+" " " output "${output}")  # CMake wraps long messages
        if(result EQUAL 0)
            list(APPEND failures "${variable}=\"${bad}\" was accepted")
        elseif(NOT output MATCHES "STATE_NAME \"${bad}\" is not \"SWT\" followed by five decimal digits")
            list(APPEND failures "${variable}=\"${bad}\" failed without naming the value: ${output}")
        endif()
    endforeach()
    configure_with(${variable} SWT90210 result output)
    if(NOT result EQUAL 0)
        list(APPEND failures "${variable}=SWT90210 was refused: ${output}")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "StateName setting:\n  ${text}")
endif()
