# Gauge modules: PE32 DLLs with no C runtime, entered at DllMain, exporting exactly ImportTable and
# Linkage, and checked after linking for anything the host's machine could not load.
#
# Every source is compiled once with the module flags into an object library (add_module_objects);
# a module (add_gauge_module) links the frame's objects and its own, and compiles only its names.
# Tests that exercise module code link the same object libraries, so they test what ships.
set(GAUGE_FRAME_DIR ${CMAKE_SOURCE_DIR}/frame)

set(GAUGE_COMPILE_OPTIONS
    -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -Wcast-align -Wshadow
    # The host ran on Pentium and K6 class machines: no CMOV, FCOMI, MMX or SSE, whatever the
    # toolchain's default CPU (scripts/build/check-module refuses a module that holds one).
    -march=i586
    -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-stack-protector -fno-ident -mno-stack-arg-probe -fno-threadsafe-statics
    # GCC turns byte loops into memcpy/memset calls even when freestanding; there is no runtime.
    -fno-tree-loop-distribute-patterns
    -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)

# Modules are linked by lld in its MinGW mode, not by GNU ld, so that each has the five sections the
# Windows compilers of the host's era wrote: .text, .rdata (constants and the import and export
# directories), .data (zero-initialised data at its end), .rsrc, .reloc. lld merges the directories
# into .rdata and .bss into .data itself; GNU ld, told to by a linker script, leaves both directory
# entries empty. The MinGW driver cannot be told to run lld, so this is the link rule of the
# project's shared libraries, which are its gauge modules; the link options in add_gauge_module are
# lld's. The import libraries are the MinGW ones, found beside the compiler's kernel32.
find_program(GAUGE_LINKER NAMES ld.lld ld.lld-14 REQUIRED)
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=libkernel32.a OUTPUT_VARIABLE kernel32_library
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(GAUGE_IMPORT_LIBRARY_DIR ${kernel32_library} DIRECTORY)
get_filename_component(GAUGE_IMPORT_LIBRARY_DIR ${GAUGE_IMPORT_LIBRARY_DIR} REALPATH)
set(CMAKE_CXX_CREATE_SHARED_LIBRARY
    "${GAUGE_LINKER} -m i386pe --shared -L${GAUGE_IMPORT_LIBRARY_DIR} <LINK_FLAGS> -o <TARGET> --out-implib <TARGET_IMPLIB> <OBJECTS> <LINK_LIBRARIES>")

# The build machine's PE tool, which finishes every module after its link (pe/CMakeLists.txt),
# built while the folder is configured.
gauge_configure_program(GAUGE_PE_TOOL pe_tool)

# A StateName is "SWT" and five decimal digits; anything else would name a block no module shares.
function(gauge_check_state_name gauge value)
    if(NOT value MATCHES "^SWT[0-9][0-9][0-9][0-9][0-9]$")
        message(FATAL_ERROR "${gauge}: STATE_NAME \"${value}\" is not \"SWT\" followed by five decimal digits")
    endif()
endfunction()

# add_module_objects(NAME sources...): sources compiled once with the module flags, for the modules
# (and test programs) that link them. Their folder is on the include path of whatever links them.
function(add_module_objects name)
    add_library(${name} OBJECT ${ARGN})
    target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${GAUGE_COMPILE_OPTIONS}>)
    target_include_directories(${name} PRIVATE ${GAUGE_FRAME_DIR} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    # What a module shares with its host, and what a module of a kit shares with gaugekit.
    target_link_libraries(${name} PUBLIC gauge_contract kit_contract)
endfunction()

# add_gauge_module(NAME <gauge name> IMAGE_BASE <address> OBJECTS <object libraries...>
#                  [STATE_NAME <SWTnnnnn>] [RESOURCES <scripts...>] [RESOURCE_DIRS <folders...>]
#                  [LIBS <import libraries...>] [TARGET <target>] [OUTPUT_DIR <dir>] [UNCHECKED])
#
# CONTROL_SETTINGS and LIGHT_SETTINGS give a module of a kit its settings, each a C++ initialiser of
# a ControlSettings or LightSettings (add_kind_module writes them from the settings' fields), or a
# constant SETTINGS_HEADER defines.
#
# Builds <gauge name>.gau. The one NAME is the module's file name, its export directory's name,
# the gauge name in its header and the ProductName of its version block. STATE_NAME gives the
# module a shared state block of that name (and links the frame's block code; a module without one
# links none of it). TARGET and OUTPUT_DIR build a module as a target of another name into a folder
# of its own; by default the target is the gauge name and the file goes to GAUGE_DIST_DIR. RESOURCES
# take absolute paths or paths relative to the calling folder; the files they embed are looked for
# in RESOURCE_DIRS first, then in each script's own folder. UNCHECKED skips the check after linking,
# for the tests' fixtures that the check must refuse.
function(add_gauge_module)
    cmake_parse_arguments(GM "UNCHECKED" "NAME;TARGET;OUTPUT_DIR;IMAGE_BASE;STATE_NAME;CONTROL_SETTINGS;LIGHT_SETTINGS;SETTINGS_HEADER"
                          "OBJECTS;RESOURCES;RESOURCE_DIRS;LIBS" ${ARGN})
    if(NOT GM_TARGET)
        set(GM_TARGET ${GM_NAME})
    endif()
    if(NOT GM_OUTPUT_DIR)
        set(GM_OUTPUT_DIR ${GAUGE_DIST_DIR})
    endif()

    # The names, in one generated header for the names source and the resource script.
    set(GAUGE_NAME ${GM_NAME})
    set(GAUGE_TARGET ${GM_TARGET})
    set(GAUGE_STATE_NAME_LINE "")
    set(objects gauge_frame ${GM_OBJECTS})
    # A STATE_NAME given empty is a bad name, not no name.
    if(DEFINED GM_STATE_NAME OR "STATE_NAME" IN_LIST GM_KEYWORDS_MISSING_VALUES)
        gauge_check_state_name(${GM_TARGET} "${GM_STATE_NAME}")
        set(GAUGE_STATE_NAME_LINE "#define GAUGE_STATE_NAME \"${GM_STATE_NAME}\"")
        list(APPEND objects gauge_state_block)
    endif()
    # A module of a kit: its settings (kind_settings.h) as C++ initialisers.
    set(GAUGE_SETTINGS_LINES "")
    if(DEFINED GM_SETTINGS_HEADER)
        # The header that defines the constants the settings name; C++, which the resource script
        # that reads the names must not see.
        string(APPEND GAUGE_SETTINGS_LINES "#ifndef RC_INVOKED\n#include \"${GM_SETTINGS_HEADER}\"\n#endif\n")
    endif()
    if(DEFINED GM_CONTROL_SETTINGS)
        string(APPEND GAUGE_SETTINGS_LINES "#define GAUGE_CONTROL_SETTINGS ${GM_CONTROL_SETTINGS}\n")
    endif()
    if(DEFINED GM_LIGHT_SETTINGS)
        string(APPEND GAUGE_SETTINGS_LINES "#define GAUGE_LIGHT_SETTINGS ${GM_LIGHT_SETTINGS}\n")
    endif()
    set(names_dir ${CMAKE_CURRENT_BINARY_DIR}/${GM_TARGET}.names)
    configure_file(${GAUGE_FRAME_DIR}/gauge_names.h.in ${names_dir}/gauge_names.h @ONLY)
    set(GAUGE_FILE ${GM_NAME}.gau)
    set(def ${names_dir}/module.def)
    configure_file(${GAUGE_FRAME_DIR}/module.def.in ${def} @ONLY)

    set(scripts "")
    set(resource_dirs "")
    foreach(folder ${GM_RESOURCE_DIRS})
        get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND resource_dirs ${folder})
    endforeach()
    foreach(script ${GM_RESOURCES})
        get_filename_component(script ${script} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(folder ${script} DIRECTORY)
        list(APPEND scripts ${script})
        list(APPEND resource_dirs ${folder})
    endforeach()
    # The resource compiler's dependency scan sees the scripts' #includes but not the files they
    # embed: a changed picture or sound must rebuild the module too.
    set(embedded "")
    foreach(folder ${resource_dirs})
        file(GLOB found CONFIGURE_DEPENDS ${folder}/*.bmp ${folder}/*.wav)
        list(APPEND embedded ${found})
    endforeach()
    foreach(script ${scripts})
        set_property(SOURCE ${script} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} APPEND PROPERTY OBJECT_DEPENDS ${embedded})
    endforeach()

    # The names are an object library too, linked last: every object then stands in the same order
    # in the module whichever generator builds it (one would put a target's own sources first, the
    # other last), and two builds stay byte-identical.
    add_module_objects(${GM_TARGET}_names ${GAUGE_FRAME_DIR}/module_names.cpp)
    target_include_directories(${GM_TARGET}_names PRIVATE ${names_dir})
    list(APPEND objects ${GM_TARGET}_names)

    add_library(${GM_TARGET} SHARED ${scripts} ${def})
    target_include_directories(${GM_TARGET} PRIVATE ${names_dir} ${GAUGE_FRAME_DIR} ${GAUGE_FRAME_DIR}/contract
                               ${resource_dirs})
    target_link_options(${GM_TARGET} PRIVATE
        -s -e _DllMain@12 --no-insert-timestamp --fatal-warnings --no-undefined
        # A fixed preferred base: the linker's automatic one hashes the output path.
        --disable-auto-image-base --image-base=${GM_IMAGE_BASE}
        # The header as the modules have always had it: a console DLL for Windows 4.0.
        # (Each option with its value in one word: CMake drops a repeated word from the options.)
        --subsystem=console --major-subsystem-version=4 --minor-subsystem-version=0
        --major-os-version=4 --minor-os-version=0)
    target_link_libraries(${GM_TARGET} PRIVATE ${objects} ${GM_LIBS} kernel32)
    set_target_properties(${GM_TARGET} PROPERTIES
        LINKER_LANGUAGE CXX PREFIX "" SUFFIX ".gau" OUTPUT_NAME ${GM_NAME}
        RUNTIME_OUTPUT_DIRECTORY ${GM_OUTPUT_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${GM_OUTPUT_DIR}
        # No import library: nothing links against a gauge module.
        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${GM_TARGET})
    # The exports' ordinals count from 1, as the era's linkers wrote them (lld counts from 0), and
    # the header checksum is set (lld leaves it 0), by the build machine's PE tool (pe/).
    add_custom_command(TARGET ${GM_TARGET} POST_BUILD
        COMMAND ${GAUGE_PE_TOOL} ordinal-base $<TARGET_FILE:${GM_TARGET}>
        COMMAND ${GAUGE_PE_TOOL} checksum $<TARGET_FILE:${GM_TARGET}> VERBATIM)
    # The check: the headers by the PE tool, the instructions on the disassembly.
    if(NOT GM_UNCHECKED)
        add_custom_command(TARGET ${GM_TARGET} POST_BUILD
            COMMAND ${GAUGE_PE_TOOL} check $<TARGET_FILE:${GM_TARGET}> ${GAUGE_FILE}
            COMMAND ${CMAKE_SOURCE_DIR}/scripts/build/check-module $<TARGET_FILE:${GM_TARGET}>
            VERBATIM)
    endif()
endfunction()

# gauge_draw_when_stale(FOLDER <dir> SCRIPT <script.py> [INPUTS <files...>]): runs
# `python3 SCRIPT <source dir> FOLDER` while the folder is configured, into a fresh FOLDER, when it
# is missing or older than the script or any input; a configure that changes none of them, as the
# configure tests' many are, starts no Python. The script and inputs become configure dependencies.
find_program(PYTHON3 python3 REQUIRED)
function(gauge_draw_when_stale)
    cmake_parse_arguments(DRAW "" "FOLDER;SCRIPT" "INPUTS" ${ARGN})
    set(stamp ${DRAW_FOLDER}/drawn.stamp)
    foreach(input ${DRAW_SCRIPT} ${DRAW_INPUTS})
        if(NOT EXISTS ${stamp} OR ${input} IS_NEWER_THAN ${stamp})
            file(REMOVE_RECURSE ${DRAW_FOLDER})
            execute_process(COMMAND ${PYTHON3} -B ${DRAW_SCRIPT} ${CMAKE_SOURCE_DIR} ${DRAW_FOLDER} COMMAND_ERROR_IS_FATAL ANY)
            file(TOUCH ${stamp})
            break()
        endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DRAW_SCRIPT} ${DRAW_INPUTS})
endfunction()
