# Configures the project with a kit whose lines are wrong in several ways: the configure must stop,
# printing each fault as "FILE:LINE: what is wrong", and must have made none of the kit's targets.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(kit ${WORK_DIR}/refused.kit)
file(WRITE ${kit} "switch BATTERY SWT00010\nlamp BATTERY_ON follows BATERY green\nswitch PUMP SWT00010\n"
                  "lamp PUMP_ON SWT00011 purple\nlamp pitot SWT00012\n")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build
            -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
            -DGAUGE_DIST_DIR=${WORK_DIR}/dist -DBUILD_TESTING=OFF -DGAUGE_KIT=${kit}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# Messages name the kit file relative to the source tree when it lies below it.
file(RELATIVE_PATH shown ${SOURCE_DIR} ${kit})
if(shown MATCHES "^\\.\\./")
    set(shown ${kit})
endif()
set(expected
    "${shown}:2: lamp BATTERY_ON follows BATERY, which is not a switch of this kit"
    "${shown}:3: switch PUMP publishes SWT00010 like BATTERY on line 1: two switches of one state name share one position"
    "${shown}:4: unknown colour \"purple\": a lamp is one of red, green, amber, blue, white"
    "${shown}:5: bad name \"pitot\": a name is 1 to 32 of A-Z, 0-9 and _, starting with a letter")
set(failures "")
if(result EQUAL 0)
    list(APPEND failures "the configure went on")
endif()
foreach(line ${expected})
    string(FIND "${output}" "${line}\n" at)
    if(at LESS 0)
        list(APPEND failures "missing: ${line}")
    endif()
endforeach()
if(EXISTS ${WORK_DIR}/dist/kits/refused OR EXISTS ${WORK_DIR}/build/kits/kit_refused/kit.cmake)
    list(APPEND failures "the refused kit left files behind")
endif()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "refused kit:\n  ${text}\nthe configure said:\n${output}")
endif()
message(STATUS "refused as expected:\n${output}")
file(REMOVE_RECURSE ${WORK_DIR})
