# ProjectVersion.cmake - the project's version, given once, in the file VERSION at the top of the
# tree: MAJOR.MINOR.PATCH. The shipped programs' version blocks and manifests, `gaugekit --version`,
# `panelbench --version` and the name of the Windows zip take it from here, in the modules' build
# and in every build of programs by another compiler. (The gauge modules' own version block keeps
# the version of the module format they were delivered with: frame/version.rc.) Sets
#   GAUGE_VERSION          1.0.0
#   GAUGE_VERSION_NUMBERS  1, 0, 0, 0   as a version block's FILEVERSION gives it
#   GAUGE_VERSION_QUAD     1.0.0.0      as a manifest's assemblyIdentity gives it
set(GAUGE_VERSION_FILE ${CMAKE_CURRENT_LIST_DIR}/../VERSION)
file(STRINGS ${GAUGE_VERSION_FILE} GAUGE_VERSION LIMIT_COUNT 1)
if(NOT GAUGE_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "VERSION holds \"${GAUGE_VERSION}\", not MAJOR.MINOR.PATCH")
endif()
foreach(part ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
    if(part GREATER 65535)
        message(FATAL_ERROR "VERSION ${GAUGE_VERSION}: a version block holds each number in 16 bits")
    endif()
endforeach()
set(GAUGE_VERSION_NUMBERS "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, 0")
set(GAUGE_VERSION_QUAD "${GAUGE_VERSION}.0")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAUGE_VERSION_FILE})
