# What gaugekit carries inside itself, made by the modules' own build: one template module of each
# kind, built by the same frame, records and objects as the delivered modules under placeholder
# names as long as a gauge name may be, with the generated art of every kind and lamp colour, the
# font and the levers, all in one generated source (GAUGEKIT_CARRIED_SOURCE, made by the target
# gaugekit_carried_files). The module maker stamps each kit module from them.
set(GAUGEKIT_TEMPLATE_GAUGE_NAME GAUGEKIT_TEMPLATE_MODULE_NAME_32)  # 32 characters, the longest name
set(GAUGEKIT_TEMPLATE_STATE_NAME SWT99999)
set(template_dir ${CMAKE_CURRENT_BINARY_DIR}/templates)
add_switch_module(NAME ${GAUGEKIT_TEMPLATE_GAUGE_NAME} TARGET gaugekit_switch_template
                  STATE_NAME ${GAUGEKIT_TEMPLATE_STATE_NAME} OUTPUT_DIR ${template_dir}/switch)
add_lamp_module(NAME ${GAUGEKIT_TEMPLATE_GAUGE_NAME} TARGET gaugekit_lamp_template
                STATE_NAME ${GAUGEKIT_TEMPLATE_STATE_NAME} OUTPUT_DIR ${template_dir}/lamp)
# The further kinds, each with the placeholder settings of template_settings.h and the placeholder
# pictures of its kind; a selector once for each count of positions. A light has no StateName.
set(kind_templates switch_start switch3 button annunciator light)
foreach(positions RANGE 2 8)
    list(APPEND kind_templates selector${positions})
endforeach()
set(kind_template_files "")
foreach(template ${kind_templates})
    set(kind ${template})
    set(arguments "")
    if(template MATCHES "^selector([2-8])$")
        set(kind selector)
        set(arguments POSITIONS ${CMAKE_MATCH_1})
    endif()
    if(NOT kind MATCHES "^(annunciator|light)$")
        list(APPEND arguments STATE_NAME ${GAUGEKIT_TEMPLATE_STATE_NAME})
    endif()
    add_kind_module(KIND ${kind} TEMPLATE NAME ${GAUGEKIT_TEMPLATE_GAUGE_NAME} TARGET gaugekit_${template}_template
                    OUTPUT_DIR ${template_dir}/${template} ${arguments})
    list(APPEND kind_template_files $<TARGET_FILE:gaugekit_${template}_template>)
endforeach()

# The lamp's pictures in every colour, drawn by the generator of the delivered lamp's.
find_program(PYTHON3 python3 REQUIRED)
set(resgen_dir ${CMAKE_SOURCE_DIR}/tools/resgen)
# The colours' names are asked of the generator once, and again only when its colours change.
set(colours_source ${resgen_dir}/lamp_colours.py)
file(TIMESTAMP ${colours_source} colours_time "%s" UTC)
if(NOT GAUGEKIT_LAMP_COLOURS_FROM STREQUAL colours_time)
    execute_process(
        COMMAND ${PYTHON3} -B -c "import sys; sys.path.insert(0, sys.argv[1]); from tools.resgen.lamp_colours import COLOURS; print(';'.join(COLOURS))" ${CMAKE_SOURCE_DIR}
        OUTPUT_VARIABLE colours OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(GAUGEKIT_LAMP_COLOURS "${colours}" CACHE INTERNAL "the lamp colours of tools/resgen/lamp_colours.py")
    set(GAUGEKIT_LAMP_COLOURS_FROM "${colours_time}" CACHE INTERNAL "the time of lamp_colours.py they were read at")
endif()
set(lamp_colours ${GAUGEKIT_LAMP_COLOURS})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${resgen_dir}/lamp_colours.py)
file(GLOB resgen_sources ${resgen_dir}/*.py)
set(lamp_art_files "")
set(entries "switch.gau=$<TARGET_FILE:gaugekit_switch_template>" "lamp.gau=$<TARGET_FILE:gaugekit_lamp_template>")
foreach(template ${kind_templates})
    list(APPEND entries "${template}.gau=$<TARGET_FILE:gaugekit_${template}_template>")
endforeach()
foreach(picture background lever_down lever_up lever_centre)
    list(APPEND entries "switch/${picture}.bmp=${CMAKE_SOURCE_DIR}/switch/resources/${picture}.bmp")
endforeach()
list(APPEND entries "switch/klick.wav=${CMAKE_SOURCE_DIR}/switch/resources/klick.wav")
# The font the further kinds' legends and labels are set in (art/kind_art.cpp): Debian's fonts-dejavu-core.
find_file(GAUGEKIT_LEGEND_FONT DejaVuSansCondensed-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
list(APPEND entries "font/DejaVuSansCondensed-Bold.ttf=${GAUGEKIT_LEGEND_FONT}")
foreach(colour ${lamp_colours})
    foreach(picture background unlit lit)
        list(APPEND lamp_art_files ${template_dir}/lamps/${colour}/${picture}.bmp)
        list(APPEND entries "lamp/${colour}/${picture}.bmp=${template_dir}/lamps/${colour}/${picture}.bmp")
    endforeach()
endforeach()
add_custom_command(OUTPUT ${lamp_art_files}
    COMMAND ${PYTHON3} -B ${CMAKE_CURRENT_LIST_DIR}/write_lamp_art.py ${CMAKE_SOURCE_DIR} ${template_dir}/lamps
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/write_lamp_art.py ${resgen_sources}
    COMMENT "Drawing the lamp's pictures in every colour for gaugekit" VERBATIM)

list(JOIN entries "|" entries)
set(template_data ${GAUGEKIT_CARRIED_SOURCE})
add_custom_command(OUTPUT ${template_data}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${template_data} "-DENTRIES=${entries}"
            "-DSTRINGS=kTemplateGaugeName=${GAUGEKIT_TEMPLATE_GAUGE_NAME}|kTemplateStateName=${GAUGEKIT_TEMPLATE_STATE_NAME}"
            -P ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake
    DEPENDS gaugekit_switch_template gaugekit_lamp_template $<TARGET_FILE:gaugekit_switch_template>
            $<TARGET_FILE:gaugekit_lamp_template> ${kind_template_files} ${lamp_art_files} ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake
            ${CMAKE_SOURCE_DIR}/switch/resources/background.bmp ${CMAKE_SOURCE_DIR}/switch/resources/lever_down.bmp
            ${CMAKE_SOURCE_DIR}/switch/resources/lever_up.bmp ${CMAKE_SOURCE_DIR}/switch/resources/klick.wav
            ${CMAKE_SOURCE_DIR}/switch/resources/lever_centre.bmp ${GAUGEKIT_LEGEND_FONT}
    COMMENT "Embedding the template modules and the generated art in gaugekit" VERBATIM)

add_custom_target(gaugekit_carried_files DEPENDS ${template_data})
