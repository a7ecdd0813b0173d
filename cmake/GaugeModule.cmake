# add_gauge_module(NAME <gauge name> IMAGE_BASE <address> SOURCES ... [RESOURCES ...] [LIBS ...])
#
# Builds <gauge name>.gau: a PE32 DLL with no C runtime, entered at DllMain, exporting exactly
# ImportTable and Linkage, and checked after linking for anything the host's machine could not load.
set(GAUGE_FRAME_DIR ${CMAKE_SOURCE_DIR}/frame)

set(GAUGE_COMPILE_OPTIONS
    -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Wcast-align -Wshadow
    -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-stack-protector -fno-ident -mno-stack-arg-probe -fno-threadsafe-statics
    # GCC turns byte loops into memcpy/memset calls even when freestanding; there is no runtime.
    -fno-tree-loop-distribute-patterns
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)

function(add_gauge_module)
    cmake_parse_arguments(GM "" "NAME;IMAGE_BASE" "SOURCES;RESOURCES;LIBS" ${ARGN})
    set(GAUGE_FILE ${GM_NAME}.gau)
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${GM_NAME}.def)
    configure_file(${GAUGE_FRAME_DIR}/module.def.in ${def} @ONLY)

    add_library(${GM_NAME} SHARED
        ${GAUGE_FRAME_DIR}/module_entry.cpp
        ${GAUGE_FRAME_DIR}/gauge_routines.cpp
        ${GM_SOURCES} ${GM_RESOURCES} ${def})
    target_include_directories(${GM_NAME} PRIVATE ${GAUGE_FRAME_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/resources)
    target_compile_options(${GM_NAME} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${GAUGE_COMPILE_OPTIONS}>)
    target_link_options(${GM_NAME} PRIVATE
        -nostdlib -s -Wl,-e,_DllMain@12 -Wl,--no-insert-timestamp -Wl,--fatal-warnings
        -Wl,--no-undefined -Wl,--build-id=none
        # A fixed preferred base: the linker's automatic one hashes the output path.
        -Wl,--disable-auto-image-base -Wl,--image-base,${GM_IMAGE_BASE})
    target_link_libraries(${GM_NAME} PRIVATE ${GM_LIBS})
    set_target_properties(${GM_NAME} PROPERTIES
        PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${GM_NAME}
        RUNTIME_OUTPUT_DIRECTORY ${GAUGE_DIST_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${GAUGE_DIST_DIR})
    # No import library: nothing links against a gauge module.
    set_target_properties(${GM_NAME} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(TARGET ${GM_NAME} POST_BUILD
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-module $<TARGET_FILE:${GM_NAME}> ${GAUGE_FILE}
        VERBATIM)
endfunction()
