# add_gauge_module(NAME <gauge name> IMAGE_BASE <address> STATE_NAME <SWTnnnnn> SOURCES ...
#                  [RESOURCES ...] [LIBS ...] [TARGET <target>] [OUTPUT_DIR <dir>] [UNCHECKED])
#
# Builds <gauge name>.gau: a PE32 DLL with no C runtime, entered at DllMain, exporting exactly
# ImportTable and Linkage, and checked after linking for anything the host's machine could not load.
# STATE_NAME names the shared state block the module uses. TARGET and OUTPUT_DIR build a variant of
# a module (say, with another STATE_NAME) as its own target into its own folder; by default the
# target is the gauge name and the file goes to GAUGE_DIST_DIR. UNCHECKED skips the check after
# linking, for the tests' fixtures that the check must refuse.
set(GAUGE_FRAME_DIR ${CMAKE_SOURCE_DIR}/frame)

set(GAUGE_COMPILE_OPTIONS
    -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Wcast-align -Wshadow
    # The host ran on Pentium and K6 class machines: no CMOV, FCOMI, MMX or SSE, whatever the
    # toolchain's default CPU (scripts/check-module refuses a module that holds one).
    -march=i586
    -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-stack-protector -fno-ident -mno-stack-arg-probe -fno-threadsafe-statics
    # GCC turns byte loops into memcpy/memset calls even when freestanding; there is no runtime.
    -fno-tree-loop-distribute-patterns
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)

# A StateName is "SWT" and five decimal digits; anything else would name a block no module shares.
function(gauge_check_state_name gauge value)
    if(NOT value MATCHES "^SWT[0-9][0-9][0-9][0-9][0-9]$")
        message(FATAL_ERROR "${gauge}: STATE_NAME \"${value}\" is not \"SWT\" followed by five decimal digits")
    endif()
endfunction()

function(add_gauge_module)
    cmake_parse_arguments(GM "UNCHECKED" "NAME;TARGET;OUTPUT_DIR;IMAGE_BASE;STATE_NAME" "SOURCES;RESOURCES;LIBS"
        ${ARGN})
    if(NOT GM_TARGET)
        set(GM_TARGET ${GM_NAME})
    endif()
    if(NOT GM_OUTPUT_DIR)
        set(GM_OUTPUT_DIR ${GAUGE_DIST_DIR})
    endif()
    gauge_check_state_name(${GM_TARGET} "${GM_STATE_NAME}")

    set(GAUGE_FILE ${GM_NAME}.gau)
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${GM_TARGET}.def)
    configure_file(${GAUGE_FRAME_DIR}/module.def.in ${def} @ONLY)

    add_library(${GM_TARGET} SHARED
        ${GAUGE_FRAME_DIR}/module_entry.cpp
        ${GAUGE_FRAME_DIR}/gauge_routines.cpp
        ${GAUGE_FRAME_DIR}/state_block.cpp
        ${GM_SOURCES} ${GM_RESOURCES} ${def})
    # The resource compiler's dependency scan sees the scripts' #includes but not the files they
    # embed: a changed picture or sound must rebuild the module too.
    foreach(script ${GM_RESOURCES})
        get_filename_component(folder ${script} DIRECTORY)
        file(GLOB embedded CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.bmp
             ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.wav)
        set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${embedded}")
    endforeach()
    target_include_directories(${GM_TARGET} PRIVATE ${GAUGE_FRAME_DIR} ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/resources)
    target_compile_options(${GM_TARGET} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${GAUGE_COMPILE_OPTIONS}>)
    target_compile_definitions(${GM_TARGET} PRIVATE "GAUGE_STATE_NAME=\"${GM_STATE_NAME}\"")
    target_link_options(${GM_TARGET} PRIVATE
        -nostdlib -s -Wl,-e,_DllMain@12 -Wl,--no-insert-timestamp -Wl,--fatal-warnings
        -Wl,--no-undefined -Wl,--build-id=none
        # A fixed preferred base: the linker's automatic one hashes the output path.
        -Wl,--disable-auto-image-base -Wl,--image-base,${GM_IMAGE_BASE})
    # The frame's state block needs the kernel's file mappings.
    target_link_libraries(${GM_TARGET} PRIVATE ${GM_LIBS} kernel32)
    set_target_properties(${GM_TARGET} PROPERTIES
        PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${GM_NAME}
        RUNTIME_OUTPUT_DIRECTORY ${GM_OUTPUT_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${GM_OUTPUT_DIR})
    # No import library: nothing links against a gauge module.
    set_target_properties(${GM_TARGET} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${GM_TARGET})
    if(NOT GM_UNCHECKED)
        add_custom_command(TARGET ${GM_TARGET} POST_BUILD
            COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-module $<TARGET_FILE:${GM_TARGET}> ${GAUGE_FILE}
            VERBATIM)
    endif()
endfunction()
