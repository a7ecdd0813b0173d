# Panel kits: each gauge of a kit file (kits/example.kit) made into a module of its own, with the
# panel lines, a panel file for the bench and a zip of the modules beside them.
#
# gaugekit_kit makes a kit as a panel builder's gaugekit does (the example kit in dist/kits/example/,
# the tests' own kits). add_gauge_kit builds every module of a kit through the compiler instead,
# from the same objects as the delivered ones: the proof gaugekit's modules are checked against.
# Its kit is read by gaugekit-plan, gaugekit's own reading of kits built for this machine, while the
# folder is configured: a bad kit stops the configure with "FILE:LINE: what is wrong".

# gauge_kit_lamp_colours(VAR): the folder of every lamp colour's generated pictures, COLOUR/*.bmp,
# drawn now by the lamp pictures' own generator when they are missing or older than it. They stand
# beside the configure's tools, which build folders may share, as gaugekit-plan that reads them.
function(gauge_kit_lamp_colours var)
    set(folder ${GAUGE_NATIVE_TOOL_DIR}/lamp-colours)
    file(GLOB generator ${CMAKE_SOURCE_DIR}/tools/resgen/*.py)
    gauge_draw_when_stale(FOLDER ${folder} SCRIPT ${CMAKE_SOURCE_DIR}/gaugekit/carried/write_lamp_art.py
        INPUTS ${generator} ${CMAKE_SOURCE_DIR}/kit_contract/lamp_colours.inc)
    set(${var} ${folder} PARENT_SCOPE)
endfunction()

# add_gauge_kit(<KIT file> OUTPUT_DIR <dir> [TARGET <target>])
#
# Builds every gauge of the kit file NAME.kit through the compiler into OUTPUT_DIR: the target
# kit_NAME, or TARGET. Its module targets are TARGET_<gauge name>. Sets <TARGET>_GENERATED_DIR, the
# folder of the kit's generated files (its kit_modules.inc, the tests' rows, among them), in the
# caller's scope.
function(add_gauge_kit file)
    cmake_parse_arguments(KIT "" "OUTPUT_DIR;TARGET" "" ${ARGN})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.kit$" "" name "${name}")
    if(NOT KIT_TARGET)
        set(KIT_TARGET kit_${name})
    endif()
    set(generated ${CMAKE_BINARY_DIR}/kits/${KIT_TARGET})
    # Where the bench, in the distribution folder, would find the kit's modules.
    file(RELATIVE_PATH bench_folder ${GAUGE_DIST_DIR} ${KIT_OUTPUT_DIR})

    gauge_configure_program(plan gaugekit-plan)
    gauge_kit_lamp_colours(colours)
    execute_process(
        COMMAND ${plan} ${file} ${generated} ${bench_folder} ${GAUGE_KINDS_DIR} ${colours}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} RESULT_VARIABLE refused)
    if(refused)
        message(FATAL_ERROR "the kit ${file} is refused: its faults are listed above")
    endif()
    file(STRINGS ${generated}/depends.txt inputs)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})

    # The modules, named by the kit; the calls read these three.
    set(KIT_TARGET_PREFIX ${KIT_TARGET}_)
    set(KIT_ART_DIR ${generated}/art)
    include(${generated}/kit.cmake)
    list(TRANSFORM KIT_MODULES PREPEND ${KIT_TARGET_PREFIX} OUTPUT_VARIABLE module_targets)
    add_custom_target(${KIT_TARGET} ALL)
    add_dependencies(${KIT_TARGET} ${module_targets})
    set(${KIT_TARGET}_GENERATED_DIR ${generated} PARENT_SCOPE)
endfunction()

# gaugekit_kit(<KIT file> TARGET <target> [OUTPUT_DIR <dir>])
#
# Makes the kit with the native gaugekit into OUTPUT_DIR (by default GAUGE_DIST_DIR/kits/NAME): its
# modules, panel.cfg, window.cfg, NAME.bmp, NAME.panel and NAME.zip, and gaugekit's record. The
# target runs gaugekit at every build: a run reads the kit file and its art folders afresh and costs
# a few milliseconds, so nothing it read once survives a change, not even a picture removed from an
# art folder.
function(gaugekit_kit file)
    cmake_parse_arguments(KIT "" "OUTPUT_DIR;TARGET" "" ${ARGN})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.kit$" "" name "${name}")
    if(NOT KIT_OUTPUT_DIR)
        set(KIT_OUTPUT_DIR ${GAUGE_DIST_DIR}/kits/${name})
    endif()
    add_custom_target(${KIT_TARGET} ALL
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${KIT_OUTPUT_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/remove_unrecorded_kit.cmake
        COMMAND ${GAUGEKIT_NATIVE} ${file} --out ${KIT_OUTPUT_DIR}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Making the kit ${name} with gaugekit"
        VERBATIM)
    add_dependencies(${KIT_TARGET} gaugekit_native)
endfunction()
