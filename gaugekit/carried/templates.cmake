# What gaugekit carries inside itself, made by the modules' own build: one template module of each
# kind, built by the same frame, records and objects as the delivered modules under placeholder
# names as long as a gauge name may be, with the generated art of every kind and lamp colour, the
# font and the levers, all in one generated source (GAUGEKIT_CARRIED_SOURCE, made by the target
# gaugekit_carried_files). The module maker stamps each kit module from them.
set(GAUGEKIT_TEMPLATE_GAUGE_NAME GAUGEKIT_TEMPLATE_MODULE_NAME_32)  # 32 characters, the longest name
set(GAUGEKIT_TEMPLATE_STATE_NAME SWT99999)
set(template_dir ${CMAKE_CURRENT_BINARY_DIR}/templates)
# A template of each row of the table of kinds, with the placeholder settings of template_settings.h
# and the placeholder pictures of its kind; a kind of several counts of positions has one of each,
# named with its count. A light of its own settings has no StateName.
set(templates "")
set(template_targets "")
set(template_files "")
foreach(kind ${GAUGE_KINDS})
    set(counts 0)
    if(NOT GAUGE_KIND_${kind}_FIRST EQUAL GAUGE_KIND_${kind}_LAST)
        set(counts "")
        foreach(count RANGE ${GAUGE_KIND_${kind}_FIRST} ${GAUGE_KIND_${kind}_LAST})
            list(APPEND counts ${count})
        endforeach()
    endif()
    foreach(count ${counts})
        set(template ${kind})
        set(arguments "")
        if(count)
            set(template ${kind}${count})
            list(APPEND arguments POSITIONS ${count})
        endif()
        if(NOT GAUGE_KIND_${kind}_STATE STREQUAL "kNoStateName")
            list(APPEND arguments STATE_NAME ${GAUGEKIT_TEMPLATE_STATE_NAME})
        endif()
        add_kind_module(KIND ${kind} TEMPLATE NAME ${GAUGEKIT_TEMPLATE_GAUGE_NAME} TARGET gaugekit_${template}_template
                        OUTPUT_DIR ${template_dir}/${template} ${arguments})
        list(APPEND templates ${template})
        list(APPEND template_targets gaugekit_${template}_template)
        list(APPEND template_files $<TARGET_FILE:gaugekit_${template}_template>)
    endforeach()
endforeach()

# The lamp's pictures in every colour of the table of lamp colours, drawn by the generator of the
# delivered lamp's.
find_program(PYTHON3 python3 REQUIRED)
set(resgen_dir ${CMAKE_SOURCE_DIR}/tools/resgen)
set(colours_table ${CMAKE_SOURCE_DIR}/kit_contract/lamp_colours.inc)
file(STRINGS ${colours_table} lamp_colours REGEX "^LAMP_COLOUR\\(")
list(TRANSFORM lamp_colours REPLACE "^LAMP_COLOUR\\(([a-z]+),.*$" "\\1")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${colours_table})
file(GLOB resgen_sources ${resgen_dir}/*.py)
set(lamp_art_files "")
set(entries "")
foreach(template ${templates})
    list(APPEND entries "${template}.gau=$<TARGET_FILE:gaugekit_${template}_template>")
endforeach()
# The switch's pictures and click, which a kit's switch takes unless its art says otherwise, and the
# three-position switch's levers, from which gaugekit draws its pictures.
set(switch_files ${GAUGE_KINDS_DIR}/switch/resources/background.bmp ${GAUGE_KINDS_DIR}/switch/resources/lever_down.bmp
    ${GAUGE_KINDS_DIR}/switch/resources/lever_up.bmp ${GAUGE_KINDS_DIR}/switch3/resources/lever_centre.bmp
    ${GAUGE_KINDS_DIR}/control/resources/klick.wav)
foreach(file ${switch_files})
    get_filename_component(name ${file} NAME)
    list(APPEND entries "switch/${name}=${file}")
endforeach()
# The font the drawn kinds' legends and labels are set in (art/kind_drawing.cpp): Debian's
# fonts-dejavu-core.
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
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/write_lamp_art.py ${resgen_sources} ${colours_table}
    COMMENT "Drawing the lamp's pictures in every colour for gaugekit" VERBATIM)

list(JOIN entries "|" entries)
set(template_data ${GAUGEKIT_CARRIED_SOURCE})
add_custom_command(OUTPUT ${template_data}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${template_data} "-DENTRIES=${entries}"
            "-DSTRINGS=kTemplateGaugeName=${GAUGEKIT_TEMPLATE_GAUGE_NAME}|kTemplateStateName=${GAUGEKIT_TEMPLATE_STATE_NAME}"
            -P ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake
    DEPENDS ${template_targets} ${template_files} ${lamp_art_files} ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake ${switch_files}
            ${GAUGEKIT_LEGEND_FONT}
    COMMENT "Embedding the template modules and the generated art in gaugekit" VERBATIM)

add_custom_target(gaugekit_carried_files DEPENDS ${template_data})
