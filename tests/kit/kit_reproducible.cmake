# Builds the example kit again in a folder of another name, with the other of CMake's two generators,
# and compares every file of the two kit folders byte for byte: the modules, panel.cfg, the bench's
# panel and the zip.
file(REMOVE_RECURSE ${WORK_DIR})
if(GENERATOR STREQUAL "Ninja")
    set(other "Unix Makefiles")
else()
    set(other "Ninja")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${other}
            -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/i686-w64-mingw32.cmake
            -DGAUGE_DIST_DIR=${WORK_DIR}/dist -DBUILD_TESTING=OFF -DGAUGE_BUILD_PAIRED=OFF
    OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "second configure (${other}) failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target kit_example OUTPUT_QUIET
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "second build (${other}) failed")
endif()
file(GLOB first RELATIVE ${KIT_DIR} ${KIT_DIR}/*)
file(GLOB second RELATIVE ${WORK_DIR}/dist/kits/example ${WORK_DIR}/dist/kits/example/*)
if(NOT first STREQUAL second OR NOT first)
    message(FATAL_ERROR "the two builds made [${first}] and [${second}]")
endif()
foreach(file ${first})
    file(SHA256 ${KIT_DIR}/${file} one)
    file(SHA256 ${WORK_DIR}/dist/kits/example/${file} two)
    if(NOT one STREQUAL two)
        message(FATAL_ERROR "${file} differs between two builds (${GENERATOR}, ${other}): ${one} vs ${two}")
    endif()
    message(STATUS "${file}: ${one}")
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
