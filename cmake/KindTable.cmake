# The table of kinds (kit_contract/kinds.inc), read as the compiler reads it, for every build that
# must know the kinds: the modules' own (GaugeKinds.cmake) and the builds of programs by other
# compilers (gaugekit draws the pictures of the kinds whose row says so).
set(GAUGE_KINDS_TABLE ${GAUGE_SOURCE_DIR}/kit_contract/kinds.inc)
set(GAUGE_KINDS_DIR ${GAUGE_SOURCE_DIR}/kinds)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAUGE_KINDS_TABLE})

# The rows, as GAUGE_KINDS (every kind's name, in the table's order) and GAUGE_KIND_<name>_<FIELD>
# for the fields ID, LINE, FOLDER, FIRST, LAST, SETTINGS, STATE, PICTURES, BACKGROUND and ICONS
# (the icons a list, "0/1" each).
file(STRINGS ${GAUGE_KINDS_TABLE} rows REGEX "^GAUGE_KIND\\(")
set(GAUGE_KINDS "")
set(names ID NAME LINE FOLDER FIRST LAST SETTINGS STATE PICTURES BACKGROUND WIDTH HEIGHT ICONS)
foreach(row ${rows})
    string(REGEX REPLACE "^GAUGE_KIND\\((.*)\\)$" "\\1" fields "${row}")
    string(REPLACE "," ";" fields "${fields}")
    list(TRANSFORM fields STRIP)
    list(TRANSFORM fields REPLACE "^\"(.*)\"$" "\\1")
    list(LENGTH fields count)
    if(NOT count EQUAL 13)
        message(FATAL_ERROR "${GAUGE_KINDS_TABLE}: a row of ${count} fields, not 13: ${row}")
    endif()
    list(GET fields 1 name)
    list(APPEND GAUGE_KINDS ${name})
    foreach(field IN ZIP_LISTS fields names)
        set(GAUGE_KIND_${name}_${field_1} "${field_0}")
    endforeach()
    separate_arguments(GAUGE_KIND_${name}_ICONS UNIX_COMMAND "${GAUGE_KIND_${name}_ICONS}")
endforeach()

# gauge_kind_pictures(VAR KIND POSITIONS): the icons of a module of KIND with POSITIONS positions,
# "0/1" each, an icon of "%" given once for each position, its number in place of the "%".
function(gauge_kind_pictures var kind positions)
    set(icons "")
    foreach(icon ${GAUGE_KIND_${kind}_ICONS})
        if(icon MATCHES "%")
            math(EXPR last "${positions} - 1")
            foreach(k RANGE ${last})
                string(REPLACE "%" ${k} one ${icon})
                list(APPEND icons ${one})
            endforeach()
        else()
            list(APPEND icons ${icon})
        endif()
    endforeach()
    set(${var} ${icons} PARENT_SCOPE)
endfunction()

# gauge_kind_drawing(KIND SOURCE): gaugekit's drawing of the kind's pictures, a source of the
# kind's folder that every build of gaugekit compiles (GAUGE_KIND_DRAWINGS, gaugekit/CMakeLists.txt).
function(gauge_kind_drawing kind source)
    if(NOT GAUGE_KIND_${kind}_PICTURES STREQUAL "kDrawnPictures")
        message(FATAL_ERROR "gauge_kind_drawing: the row of ${kind} says gaugekit does not draw its pictures")
    endif()
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY GAUGE_KIND_DRAWINGS ${source})
endfunction()
