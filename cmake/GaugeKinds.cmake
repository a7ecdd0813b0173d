# The kinds of gauge module, from the table of kinds (cmake/KindTable.cmake): add_kind_module builds
# a module of any kind; each kind's folder of kinds/ says with gauge_kind what its modules link.
include(${CMAKE_CURRENT_LIST_DIR}/KindTable.cmake)

# gauge_kind(KIND OBJECTS <object libraries...> [LIBS <import libraries...>]): what a module of the
# kind links besides the frame, in link order (@POSITIONS@ in a name: the module's count of
# positions), and the system's import libraries it needs. Each kind's folder says it.
function(gauge_kind kind)
    cmake_parse_arguments(KIND "" "" "OBJECTS;LIBS" ${ARGN})
    if(NOT kind IN_LIST GAUGE_KINDS)
        message(FATAL_ERROR "gauge_kind: \"${kind}\" has no row in ${GAUGE_KINDS_TABLE}")
    endif()
    set_property(GLOBAL PROPERTY GAUGE_KIND_${kind}_OBJECTS ${KIND_OBJECTS})
    set_property(GLOBAL PROPERTY GAUGE_KIND_${kind}_LIBS ${KIND_LIBS})
endfunction()

# Placeholder pictures of the kinds whose pictures gaugekit draws (cmake/write_kind_placeholders.py),
# drawn while the folder is configured: what add_kind_module builds with when no RESOURCE_DIRS are
# given, the templates among them.
set(GAUGE_KIND_PLACEHOLDER_DIR ${CMAKE_BINARY_DIR}/kind-placeholders)
gauge_draw_when_stale(FOLDER ${GAUGE_KIND_PLACEHOLDER_DIR} SCRIPT ${CMAKE_CURRENT_LIST_DIR}/write_kind_placeholders.py
    INPUTS ${CMAKE_SOURCE_DIR}/tools/resgen/bmp.py ${CMAKE_SOURCE_DIR}/tools/resgen/geometry.py
           ${CMAKE_SOURCE_DIR}/tools/resgen/kind_table.py ${CMAKE_SOURCE_DIR}/tools/resgen/checks.py
           ${CMAKE_SOURCE_DIR}/kit_contract/gauge_geometry.h
           ${GAUGE_KINDS_TABLE})

# A light term as add_kind_module takes it, STATE_NAME=POSITION or STATE_NAME=POSITION/COUNT (the
# word brought within COUNT positions first), as the initialiser of a LightTerm.
function(gauge_light_term var term)
    if(term STREQUAL "")
        set(${var} "{.stateName = \"\", .position = 0, .positionCount = 0}" PARENT_SCOPE)
    elseif(term MATCHES "^(SWT[0-9][0-9][0-9][0-9][0-9])=(-?[0-9]+)(/([0-9]+))?$")
        set(count 0)
        if(CMAKE_MATCH_4)
            set(count ${CMAKE_MATCH_4})
        endif()
        set(${var} "{.stateName = \"${CMAKE_MATCH_1}\", .position = ${CMAKE_MATCH_2}, .positionCount = ${count}}"
            PARENT_SCOPE)
    else()
        message(FATAL_ERROR "a light term is STATE_NAME=POSITION or STATE_NAME=POSITION/COUNT, not \"${term}\"")
    endif()
endfunction()

# add_kind_module(KIND <kind> NAME <gauge name> [TARGET <target>] [OUTPUT_DIR <dir>] [IMAGE_BASE <address>]
#                 [STATE_NAME <SWTnnnnn>] [POSITIONS <n>] [START <position>]
#                 [LIGHT_MODE any|all] [TERMS <term...>] [LAMP_TEST <term>] [FLASHING]
#                 [TEMPLATE] [RESOURCE_DIRS <folders...>])
#
# Builds NAME.gau, a module of the kind the table's row of that name describes, from the objects its
# folder names (gauge_kind) and the frame, as add_gauge_module does; its resource script is written
# from the row's pictures. The settings are given by their fields (kind_settings.h):
#
#   a control (a kind of positions) publishes its STATE_NAME. A control with settings starts at
#   START (its positionCount's startPosition, 0 unless given) and has POSITIONS positions (its
#   row's count, or a count of its row's range, which it then needs).
#   a light with settings is lit by its TERMS (a term STATE_NAME=POSITION, or
#   STATE_NAME=POSITION/COUNT for the word of a control of COUNT positions), combined as LIGHT_MODE
#   says (any, unless given), and by the LAMP_TEST term; FLASHING makes it flash. A button is lit
#   while it is on, unless its TERMS say otherwise. A light has no StateName.
#   a lamp shows the word of the switch its STATE_NAME names.
#
# TEMPLATE builds a template gaugekit stamps its modules from: the placeholder settings of
# template_settings.h in place of the fields. Without RESOURCE_DIRS a module whose pictures gaugekit
# draws takes its kind's placeholder pictures; any module takes what the RESOURCE_DIRS do not hold
# from its kind's folder's resources/, and a control its click from kinds/control/resources/.
function(add_kind_module)
    cmake_parse_arguments(KM "TEMPLATE;FLASHING"
                          "KIND;NAME;TARGET;OUTPUT_DIR;IMAGE_BASE;STATE_NAME;POSITIONS;START;LIGHT_MODE;LAMP_TEST"
                          "TERMS;RESOURCE_DIRS" ${ARGN})
    if(KM_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_kind_module: unknown arguments ${KM_UNPARSED_ARGUMENTS}")
    endif()
    set(kind ${KM_KIND})
    if(NOT kind IN_LIST GAUGE_KINDS)
        message(FATAL_ERROR "add_kind_module ${KM_NAME}: no kind \"${kind}\" in ${GAUGE_KINDS_TABLE}")
    endif()
    set(row GAUGE_KIND_${kind})
    set(settings ${${row}_SETTINGS})
    set(control_settings OFF)
    set(light_settings OFF)
    if(settings MATCHES "^kControl")
        set(control_settings ON)
    endif()
    if(settings MATCHES "Light$")
        set(light_settings ON)
    endif()
    set(arguments NAME ${KM_NAME})
    foreach(keyword TARGET OUTPUT_DIR)
        if(DEFINED KM_${keyword})
            list(APPEND arguments ${keyword} ${KM_${keyword}})
        endif()
    endforeach()
    set(fault "add_kind_module ${KM_NAME} (${kind})")

    # The positions: a control's count is its row's, or one of its row's range.
    set(positions ${${row}_LAST})
    if(NOT ${row}_FIRST EQUAL ${row}_LAST)
        if(NOT KM_POSITIONS MATCHES "^[0-9]+$" OR KM_POSITIONS LESS ${row}_FIRST OR KM_POSITIONS GREATER ${row}_LAST)
            message(FATAL_ERROR "${fault}: POSITIONS is ${${row}_FIRST} to ${${row}_LAST}, not \"${KM_POSITIONS}\"")
        endif()
        set(positions ${KM_POSITIONS})
    elseif(DEFINED KM_POSITIONS AND NOT KM_POSITIONS EQUAL positions)
        message(FATAL_ERROR "${fault}: it has ${positions} positions, not \"${KM_POSITIONS}\"")
    endif()

    # Whose state word it shows, and its preferred base: a control's that of the delivered switch,
    # a light's the delivered lamp's, unless the arguments give another (a kit gives each module
    # its own).
    if(${row}_STATE STREQUAL "kNoStateName")
        if(DEFINED KM_STATE_NAME)
            message(FATAL_ERROR "${fault}: a light of its own settings has no STATE_NAME")
        endif()
    elseif(NOT DEFINED KM_STATE_NAME AND NOT "STATE_NAME" IN_LIST KM_KEYWORDS_MISSING_VALUES)
        message(FATAL_ERROR "${fault}: no STATE_NAME given")
    else()
        list(APPEND arguments STATE_NAME "${KM_STATE_NAME}")
    endif()
    set(base 0x63200000)
    if(positions GREATER 0)
        set(base 0x63100000)
    endif()
    if(DEFINED KM_IMAGE_BASE)
        set(base ${KM_IMAGE_BASE})
    endif()
    list(APPEND arguments IMAGE_BASE ${base})

    # The settings, from their fields, as C++ initialisers with each field named: two fields given
    # the wrong way round do not compile.
    if(NOT control_settings AND (DEFINED KM_START))
        message(FATAL_ERROR "${fault}: it has no START of its own")
    endif()
    if(NOT light_settings AND (DEFINED KM_TERMS OR DEFINED KM_LIGHT_MODE OR DEFINED KM_LAMP_TEST OR KM_FLASHING))
        message(FATAL_ERROR "${fault}: it has no light of its own settings")
    endif()
    if(KM_TEMPLATE)
        list(APPEND arguments SETTINGS_HEADER template_settings.h)
        if(control_settings)
            list(APPEND arguments CONTROL_SETTINGS kTemplateControlSettings)
        endif()
        if(light_settings)
            list(APPEND arguments LIGHT_SETTINGS kTemplateLightSettings)
        endif()
    else()
        if(control_settings)
            set(start 0)
            if(DEFINED KM_START)
                set(start ${KM_START})
            endif()
            list(APPEND arguments CONTROL_SETTINGS "{.startPosition = ${start}, .positionCount = ${positions}}")
        endif()
        if(light_settings)
            set(terms ${KM_TERMS})
            if(NOT terms AND kind STREQUAL "button")
                set(terms "${KM_STATE_NAME}=1/2")  # lit while on
            elseif(NOT terms)
                message(FATAL_ERROR "${fault}: no TERMS given")
            endif()
            set(mode kLightAny)
            if(KM_LIGHT_MODE STREQUAL "all")
                set(mode kLightAll)
            elseif(DEFINED KM_LIGHT_MODE AND NOT KM_LIGHT_MODE STREQUAL "any")
                message(FATAL_ERROR "${fault}: LIGHT_MODE is any or all, not \"${KM_LIGHT_MODE}\"")
            endif()
            set(flashing 0)
            if(KM_FLASHING)
                set(flashing 1)
            endif()
            gauge_light_term(lamp_test "${KM_LAMP_TEST}")
            set(initialisers "")
            foreach(term ${terms})
                gauge_light_term(one ${term})
                list(APPEND initialisers "${one}")
            endforeach()
            list(LENGTH terms count)
            list(JOIN initialisers ", " initialisers)
            list(APPEND arguments LIGHT_SETTINGS "{.mode = ${mode}, .termCount = ${count}, .flashing = ${flashing}, .lampTest = ${lamp_test}, .terms = {${initialisers}}}")
        endif()
    endif()

    # The pictures: the builder's own or the placeholders first, then the kind's own and a
    # control's click.
    set(resource_dirs ${KM_RESOURCE_DIRS})
    if(NOT DEFINED KM_RESOURCE_DIRS AND ${row}_PICTURES STREQUAL "kDrawnPictures")
        set(resource_dirs ${GAUGE_KIND_PLACEHOLDER_DIR}/${kind})
    endif()
    if(IS_DIRECTORY ${GAUGE_KINDS_DIR}/${${row}_FOLDER}/resources)
        list(APPEND resource_dirs ${GAUGE_KINDS_DIR}/${${row}_FOLDER}/resources)
    endif()
    if(positions GREATER 0)
        list(APPEND resource_dirs ${GAUGE_KINDS_DIR}/control/resources)
    endif()
    if(NOT KM_TARGET)
        set(KM_TARGET ${KM_NAME})
    endif()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${KM_TARGET}.names/resources.rc)
    gauge_kind_resource_script(${script} ${kind} ${positions})

    get_property(objects GLOBAL PROPERTY GAUGE_KIND_${kind}_OBJECTS)
    get_property(libs GLOBAL PROPERTY GAUGE_KIND_${kind}_LIBS)
    list(TRANSFORM objects REPLACE "@POSITIONS@" ${positions})
    add_gauge_module(${arguments} RESOURCE_DIRS ${resource_dirs} OBJECTS ${objects} RESOURCES ${script} LIBS ${libs})
endfunction()

# gauge_kind_resource_script(FILE KIND POSITIONS): the resource script of a module of KIND, written
# from its row (when its text changes): its background, each icon's two pictures, a control's click
# and the version block.
function(gauge_kind_resource_script file kind positions)
    gauge_kind_pictures(icons ${kind} ${positions})
    set(text "// resources.rc - written by add_kind_module from the row of ${kind} in kit_contract/kinds.inc.\n")
    string(APPEND text "#include \"resource_ids.h\"\n\nLANGUAGE 0x09, 0x01  // English, United States: 1033\n\n")
    string(APPEND text "GAUGE_BACKGROUND_BITMAP BITMAP \"background.bmp\"\n")
    set(k 0)
    foreach(icon ${icons})
        string(REPLACE "/" ";" pictures ${icon})
        list(GET pictures 0 off)
        list(GET pictures 1 on)
        set(prefix GAUGE_ICON${k})
        if(k EQUAL 0)
            set(prefix GAUGE_ICON)
        endif()
        string(APPEND text "${prefix}_FIRST_BITMAP BITMAP \"${off}.bmp\"\n${prefix}_SECOND_BITMAP BITMAP \"${on}.bmp\"\n")
        math(EXPR k "${k} + 1")
    endforeach()
    if(positions GREATER 0)
        string(APPEND text "\nKLICK WAV \"klick.wav\"\n")
    endif()
    string(APPEND text "\n#include \"version.rc\"\n")
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
