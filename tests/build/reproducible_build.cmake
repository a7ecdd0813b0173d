# Builds what `make` builds again in a folder of another name, with the other of CMake's two
# generators, and compares what both builds made byte for byte: the modules, every file of the
# example kit's folder (its panel lines, the bench's panel and the zip) and, with PROGRAMS, the
# programs that ship and their zip.
# Neither the folder nor the generator may show in anything a build delivers.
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
            -DPAIRED_STATE_NAME=${PAIRED_STATE_NAME} -DGAUGE_BUILD_PAIRED=${GAUGE_BUILD_PAIRED}
            # The first build's PE tool, which finishes the modules of both: the same program, built
            # from the same sources, as gaugekit below, and its build would take a quarter of this
            # test's time.
            -DGAUGE_PE_TOOL_FROM=${PE_TOOL}
    OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "second configure (${other}) failed")
endif()
# What `make` delivers: the modules and the example kit, and with PROGRAMS the bench, gaugekit for
# Windows and their zip too (their second build doubles this test's time on two cores).
set(targets delivered_modules)
set(files TAVR_TOGGLE.gau TAVR_BULB.gau)
if(PROGRAMS)
    include(${SOURCE_DIR}/cmake/ProjectVersion.cmake)
    list(APPEND targets panelbench windows_package)
    list(APPEND files panelbench.exe gaugekit.exe gaugekit-${GAUGE_VERSION}-windows.zip)
endif()
if(GAUGE_BUILD_PAIRED)
    list(APPEND files paired/TAVR_TOGGLE.gau paired/TAVR_BULB.gau)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel --target ${targets}
                OUTPUT_QUIET RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "second build (${other}) failed")
endif()
# The second kit is made by the first build's gaugekit for this machine, which ships nowhere: what
# it carries of a build, the template modules, is gaugekit.exe's too, compared above byte for byte,
# and building it again would double the time this test takes on two cores.
execute_process(COMMAND ${GAUGEKIT} ${SOURCE_DIR}/kits/example.kit --out ${WORK_DIR}/dist/kits/example
                OUTPUT_QUIET RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "gaugekit did not make the example kit of the second build")
endif()

file(GLOB first_kit RELATIVE ${DIST_DIR} ${DIST_DIR}/kits/example/*)
file(GLOB second_kit RELATIVE ${WORK_DIR}/dist ${WORK_DIR}/dist/kits/example/*)
if(NOT first_kit STREQUAL second_kit OR NOT first_kit)
    message(FATAL_ERROR "the two builds made the kit files [${first_kit}] and [${second_kit}]")
endif()
foreach(file ${files} ${first_kit})
    file(SHA256 ${DIST_DIR}/${file} one)
    file(SHA256 ${WORK_DIR}/dist/${file} two)
    if(NOT one STREQUAL two)
        message(FATAL_ERROR "${file} differs between two builds (${GENERATOR}, ${other}): ${one} vs ${two}")
    endif()
    message(STATUS "${file}: ${one}")
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
