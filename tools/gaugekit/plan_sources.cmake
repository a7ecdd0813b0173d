# gaugekit-plan, the build's own native reading of a kit for the compile path (kit_plan_main.cpp):
# its sources, headers included so that a change to any of them builds it again, and its include
# folders. Included wherever the program is built.
set(GAUGEKIT_PLAN_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(GAUGEKIT_PLAN_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(GAUGEKIT_PLAN_SOURCES ${GAUGEKIT_PLAN_ROOT}/switch/wave_reader.cpp ${GAUGEKIT_PLAN_ROOT}/switch/wave_reader.h
    ${GAUGEKIT_PLAN_ROOT}/bench/panel_limits.h ${GAUGEKIT_PLAN_ROOT}/frame/contract/gauge_geometry.h
    ${GAUGEKIT_PLAN_ROOT}/frame/contract/kind_settings.h ${GAUGEKIT_PLAN_ROOT}/frame/contract/resource_ids.h
    ${GAUGEKIT_PLAN_DIR}/kit.h ${GAUGEKIT_PLAN_DIR}/embedded_files.h ${GAUGEKIT_PLAN_DIR}/kit_plan_main.cpp)
foreach(part files names kit_file layout image_base bmp art zip_writer kit_outputs compile_plan kind_module kind_art draw_canvas
             font_face)
    list(APPEND GAUGEKIT_PLAN_SOURCES ${GAUGEKIT_PLAN_DIR}/${part}.cpp ${GAUGEKIT_PLAN_DIR}/${part}.h)
endforeach()
list(APPEND GAUGEKIT_PLAN_SOURCES ${GAUGEKIT_PLAN_DIR}/font_stb_truetype.cpp)
# Compiled optimised, as in gaugekit (kind_art.cmake): the drawing is nearly all a configure's runs
# of gaugekit-plan take, 1.2 s of them for the tests' kits unoptimised.
set(GAUGEKIT_PLAN_OPTIMISED ${GAUGEKIT_PLAN_DIR}/kind_art.cpp ${GAUGEKIT_PLAN_DIR}/draw_canvas.cpp
    ${GAUGEKIT_PLAN_DIR}/font_face.cpp ${GAUGEKIT_PLAN_DIR}/font_stb_truetype.cpp)
find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(GAUGEKIT_PLAN_INCLUDES ${GAUGEKIT_PLAN_DIR} ${GAUGEKIT_PLAN_ROOT}/switch ${GAUGEKIT_PLAN_ROOT}/bench
    ${GAUGEKIT_PLAN_ROOT}/frame/contract ${STB_INCLUDE_DIR})

# gaugekit_plan_carried_files(): the files the further kinds' pictures are drawn from, which gaugekit
# carries inside itself (the legends' font, the switch's levers), written into a source of
# gaugekit-plan's own, which it appends to GAUGEKIT_PLAN_SOURCES. Called where the program is built,
# before gauge_native_tool: a configure that builds no gaugekit-plan writes none of it. The source
# stands beside the configure's tools (GAUGE_NATIVE_TOOL_DIR, which build folders may share), so that
# a folder configured anew builds no gaugekit-plan again, and is rewritten only when its bytes change.
function(gaugekit_plan_carried_files)
    find_file(GAUGEKIT_LEGEND_FONT DejaVuSansCondensed-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(carried font/DejaVuSansCondensed-Bold.ttf=${GAUGEKIT_LEGEND_FONT})
    foreach(picture lever_down lever_centre lever_up)
        list(APPEND carried switch/${picture}.bmp=${GAUGEKIT_PLAN_ROOT}/switch/resources/${picture}.bmp)
    endforeach()
    set(source ${GAUGE_NATIVE_TOOL_DIR}/gaugekit_plan_files.cpp)
    set(stamp ${GAUGE_NATIVE_TOOL_DIR}/gaugekit_plan_files.stamp)
    set(inputs ${GAUGEKIT_PLAN_DIR}/templates/embed_files.cmake)
    foreach(entry ${carried})
        string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
        list(APPEND inputs ${path})
    endforeach()
    foreach(input ${inputs})
        if(NOT EXISTS ${stamp} OR NOT EXISTS ${source} OR ${input} IS_NEWER_THAN ${stamp})
            list(JOIN carried "|" entries)
            execute_process(COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source} "-DENTRIES=${entries}"
                                    -P ${GAUGEKIT_PLAN_DIR}/templates/embed_files.cmake COMMAND_ERROR_IS_FATAL ANY)
            file(TOUCH ${stamp})
            break()
        endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
    if(NOT source IN_LIST GAUGEKIT_PLAN_SOURCES)
        set(GAUGEKIT_PLAN_SOURCES ${GAUGEKIT_PLAN_SOURCES} ${source} PARENT_SCOPE)
    endif()
endfunction()
