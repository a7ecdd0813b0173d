# Builds the modules again in a folder of another name, with the other of CMake's two generators,
# and compares them byte for byte: neither the folder nor the generator may show in a module.
file(REMOVE_RECURSE ${WORK_DIR})
if(GENERATOR STREQUAL "Ninja")
    set(other "Unix Makefiles")
else()
    set(other "Ninja")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${other}
            -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
            -DGAUGE_DIST_DIR=${WORK_DIR}/dist -DBUILD_TESTING=OFF
            # The same build settings as the first build.
            -DTAVR_BULB_STATE_NAME=${TAVR_BULB_STATE_NAME} -DTAVR_TOGGLE_STATE_NAME=${TAVR_TOGGLE_STATE_NAME}
    OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "second configure (${other}) failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target TAVR_TOGGLE TAVR_BULB
                OUTPUT_QUIET RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "second build (${other}) failed")
endif()
foreach(module TAVR_TOGGLE.gau TAVR_BULB.gau)
    file(SHA256 ${DIST_DIR}/${module} first)
    file(SHA256 ${WORK_DIR}/dist/${module} second)
    if(NOT first STREQUAL second)
        message(FATAL_ERROR "${module} differs between two builds (${GENERATOR}, ${other}): ${first} vs ${second}")
    endif()
    message(STATUS "${module}: ${first}")
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
