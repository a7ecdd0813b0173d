# Panel kits: each gauge of a kit file (kits/example.kit) built as a module of its own, with the
# panel lines, a panel file for the bench and a zip of the modules beside them (tools/kit).
#
# The kit is checked, and its generated files written, when the folder is configured: a bad kit
# stops the configure with "FILE:LINE: what is wrong". Its modules are ordinary add_switch_module
# and add_lamp_module calls, from the same objects as the delivered ones.
find_program(PYTHON3 python3 REQUIRED)
# A builder's own click is read by the switch's own wave reader, compiled for this machine by
# GAUGE_NATIVE_CXX (cmake/OtherCompilerProgram.cmake).
set(GAUGE_KIT_TOOL_SOURCES ${CMAKE_SOURCE_DIR}/tools/kit/wave_check.cpp ${CMAKE_SOURCE_DIR}/switch/wave_reader.cpp
                           ${CMAKE_SOURCE_DIR}/switch/wave_reader.h)

# gauge_native_tool(VAR NAME SOURCES <sources...> [INCLUDES <folders...>]): the program NAME for
# this machine, built now, while the folder is configured, when it is missing or older than any of
# its sources (headers included); VAR is its path. For what the configure itself must run.
function(gauge_native_tool var name)
    cmake_parse_arguments(TOOL "" "" "SOURCES;INCLUDES" ${ARGN})
    set(program ${CMAKE_BINARY_DIR}/kit-tools/${name})
    set(stale NO)
    foreach(source ${TOOL_SOURCES})
        if(NOT EXISTS ${program} OR ${source} IS_NEWER_THAN ${program})
            set(stale YES)
        endif()
    endforeach()
    if(stale)
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/kit-tools)
        set(compiled ${TOOL_SOURCES})
        list(FILTER compiled INCLUDE REGEX "\\.(c|cc|cpp)$")
        list(TRANSFORM TOOL_INCLUDES PREPEND -I OUTPUT_VARIABLE include_flags)
        execute_process(
            COMMAND ${GAUGE_NATIVE_CXX} ${GAUGE_NATIVE_FLAGS} -O1 ${include_flags} ${compiled} -o ${program}
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "the configure's tool ${name} did not build with ${GAUGE_NATIVE_CXX}")
        endif()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TOOL_SOURCES})
    set(${var} ${program} PARENT_SCOPE)
endfunction()

# gauge_kit_wave_check(VAR): the native wave check, which reads a builder's click with the
# switch's own wave reader.
function(gauge_kit_wave_check var)
    gauge_native_tool(program wave_check SOURCES ${GAUGE_KIT_TOOL_SOURCES} INCLUDES ${CMAKE_SOURCE_DIR}/switch)
    set(${var} ${program} PARENT_SCOPE)
endfunction()

# add_gauge_kit(<KIT file> [OUTPUT_DIR <dir>] [TARGET <target>])
#
# Builds every gauge of the kit file NAME.kit into OUTPUT_DIR (by default GAUGE_DIST_DIR/kits/NAME),
# then writes panel.cfg, NAME.panel and NAME.zip beside them: the target kit_NAME, or TARGET. Its
# module targets are TARGET_<gauge name>. Sets <TARGET>_GENERATED_DIR, the folder of the kit's
# generated files (its kit_modules.inc among them), in the caller's scope.
function(add_gauge_kit file)
    cmake_parse_arguments(KIT "" "OUTPUT_DIR;TARGET" "" ${ARGN})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.kit$" "" name "${name}")
    if(NOT KIT_OUTPUT_DIR)
        set(KIT_OUTPUT_DIR ${GAUGE_DIST_DIR}/kits/${name})
    endif()
    if(NOT KIT_TARGET)
        set(KIT_TARGET kit_${name})
    endif()
    set(generated ${CMAKE_BINARY_DIR}/kits/${KIT_TARGET})
    # Where the bench, in the distribution folder, finds the kit's modules.
    file(RELATIVE_PATH bench_folder ${GAUGE_DIST_DIR} ${KIT_OUTPUT_DIR})

    gauge_kit_wave_check(wave_check)
    set(kit_tool ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 ${PYTHON3} -m tools.kit)
    execute_process(
        COMMAND ${kit_tool} configure ${file} ${generated} ${bench_folder} ${CMAKE_BINARY_DIR}/kit-cache ${wave_check}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} RESULT_VARIABLE refused)
    if(refused)
        message(FATAL_ERROR "the kit ${file} is refused: its faults are listed above")
    endif()
    file(GLOB tool_sources ${CMAKE_SOURCE_DIR}/tools/kit/*.py ${CMAKE_SOURCE_DIR}/tools/resgen/*.py)
    file(STRINGS ${generated}/depends.txt inputs)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tool_sources} ${inputs})

    # The modules, named by the kit; the calls read these three.
    set(KIT_TARGET_PREFIX ${KIT_TARGET}_)
    set(KIT_ART_DIR ${generated}/art)
    include(${generated}/kit.cmake)
    list(TRANSFORM KIT_MODULES PREPEND ${KIT_TARGET_PREFIX} OUTPUT_VARIABLE module_targets)

    set(stamp ${generated}/packaged.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${kit_tool} package ${generated} ${KIT_OUTPUT_DIR} ${name}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        DEPENDS ${module_targets} ${generated}/modules.txt ${generated}/panel.cfg ${generated}/${name}.panel
                ${CMAKE_SOURCE_DIR}/tools/kit/package.py
        COMMENT "Packing the kit ${name}"
        VERBATIM)
    add_custom_target(${KIT_TARGET} ALL DEPENDS ${stamp})
    set(${KIT_TARGET}_GENERATED_DIR ${generated} PARENT_SCOPE)
endfunction()

# gaugekit_kit(<KIT file> TARGET <target> [OUTPUT_DIR <dir>])
#
# Makes the kit with the native gaugekit into OUTPUT_DIR (by default GAUGE_DIST_DIR/kits/NAME): its
# modules, panel.cfg, NAME.panel and NAME.zip. The target runs gaugekit at every build: a run reads
# the kit file and its art folders afresh and costs a few milliseconds, so nothing it read once
# survives a change, not even a picture removed from an art folder.
function(gaugekit_kit file)
    cmake_parse_arguments(KIT "" "OUTPUT_DIR;TARGET" "" ${ARGN})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.kit$" "" name "${name}")
    if(NOT KIT_OUTPUT_DIR)
        set(KIT_OUTPUT_DIR ${GAUGE_DIST_DIR}/kits/${name})
    endif()
    add_custom_target(${KIT_TARGET} ALL
        COMMAND ${GAUGEKIT_NATIVE} ${file} --out ${KIT_OUTPUT_DIR}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Making the kit ${name} with gaugekit"
        VERBATIM)
    add_dependencies(${KIT_TARGET} gaugekit_native)
endfunction()
