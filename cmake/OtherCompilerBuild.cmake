# Programs made by another compiler than the modules' own: the programs for this machine (by its
# clang) and the programs that ship to Windows XP and later (by MinGW-w64's win32 compilers). Each
# build of them is the project of cmake/programs/ in a folder of its own, configured and built by
# cmake/programs/build.cmake, reading the same CMakeLists.txt of the components as this build:
#
#   GAUGE_NATIVE_TOOL_DIR  (configure)  built while this folder is configured, for the programs the
#                                       configure runs; it depends on nothing this build makes, so
#                                       build folders may share one
#   build-tools/           (tools)      built with this build: the programs for this machine that
#                                       read nothing this build makes (pe_tool, zip_files, the
#                                       tests' import lister), so that a module waits for no more
#   native/                (native)     built with this build: gaugekit, which carries the template
#                                       modules, and the tests' tools that link it
#   fuzzers/               (fuzz)       built with this build's tests: the fuzzers
#   windows-xp/            (windows)    built with this build: gaugekit.exe and panelbench.exe, into
#                                       the distribution folder
#
# A build tool with nothing to do costs a no-op build some tens of milliseconds (Ninja, when there).
find_program(GAUGE_NATIVE_CXX NAMES clang++-14 clang++ REQUIRED)
find_program(GAUGE_XP_CC i686-w64-mingw32-gcc-win32 REQUIRED)  # the shipped programs' C compiler, for their checks
find_program(GAUGE_PROGRAMS_NINJA ninja)
set(GAUGE_PROGRAMS_JOBS "" CACHE STRING "compiles a build of programs by another compiler runs at once (empty: its build tool's own choice)")
set(GAUGE_TOOLS_BUILD_DIR ${CMAKE_BINARY_DIR}/build-tools)
set(GAUGE_NATIVE_BUILD_DIR ${CMAKE_BINARY_DIR}/native)
set(GAUGE_FUZZ_BUILD_DIR ${CMAKE_BINARY_DIR}/fuzzers)
set(GAUGE_WINDOWS_BUILD_DIR ${CMAKE_BINARY_DIR}/windows-xp)

# The settings a build of FOR is configured with, joined by "|" for build.cmake. They hold nothing
# of this build folder for the configure's programs, so that every folder sharing them asks the same.
function(gauge_programs_settings var for)
    if(GAUGE_PROGRAMS_NINJA)
        set(settings -G Ninja -DCMAKE_MAKE_PROGRAM=${GAUGE_PROGRAMS_NINJA})
    else()
        set(settings "-GUnix Makefiles")
    endif()
    list(APPEND settings -DGAUGE_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DGAUGE_PROGRAMS_FOR=${for})
    if(for STREQUAL "windows")
        list(APPEND settings -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/i686-w64-mingw32-xp.cmake
                             -DGAUGE_DIST_DIR=${GAUGE_DIST_DIR})
    else()
        list(APPEND settings -DCMAKE_CXX_COMPILER=${GAUGE_NATIVE_CXX})
    endif()
    if(for MATCHES "^(native|windows)$")
        list(APPEND settings -DGAUGE_MAIN_BINARY_DIR=${CMAKE_BINARY_DIR} -DGAUGEKIT_CARRIED_SOURCE=${GAUGEKIT_CARRIED_SOURCE})
    endif()
    if(for MATCHES "^(tools|native|fuzz)$")
        list(APPEND settings -DGAUGE_TESTS=${BUILD_TESTING})
    endif()
    if(for STREQUAL "tools" AND GAUGE_PE_TOOL_FROM)
        list(APPEND settings -DGAUGE_PE_TOOL_FROM=${GAUGE_PE_TOOL_FROM})
    endif()
    list(JOIN settings "|" settings)
    set(${var} "${settings}" PARENT_SCOPE)
endfunction()

# add_other_compiler_program(NAME FOR <configure|tools|native|fuzz|windows> [OUTPUT_NAME <file name>]
#                            [DESCRIPTION <what the program is>]
#                            SOURCES <sources...> [LIBRARIES <libraries...>] [OPTIONS <compile options...>]
#                            [LINK_OPTIONS <link options...>])
# The build of FOR makes the program (cmake/programs/CMakeLists.txt); here it is the target NAME,
# which that build brings up to date, but for a program of the configure's own, which
# gauge_configure_program finds.
function(add_other_compiler_program name)
    cmake_parse_arguments(P "" "FOR;OUTPUT_NAME;DESCRIPTION" "SOURCES;LIBRARIES;OPTIONS;LINK_OPTIONS" ${ARGN})
    if(P_FOR STREQUAL "configure")
        return()
    endif()
    set(file ${name})
    if(P_OUTPUT_NAME)
        set(file ${P_OUTPUT_NAME})
    endif()
    if(P_FOR STREQUAL "tools")
        set(file ${GAUGE_TOOLS_BUILD_DIR}/${file})
    elseif(P_FOR STREQUAL "native")
        set(file ${GAUGE_NATIVE_BUILD_DIR}/${file})
    elseif(P_FOR STREQUAL "fuzz")
        set(file ${GAUGE_FUZZ_BUILD_DIR}/${file})
    elseif(P_FOR STREQUAL "windows")
        set(file ${GAUGE_DIST_DIR}/${file}.exe)
    else()
        message(FATAL_ERROR "add_other_compiler_program ${name}: FOR is configure, tools, native, fuzz or windows")
    endif()
    set_property(GLOBAL APPEND PROPERTY GAUGE_PROGRAMS_${P_FOR} ${file})
    set_property(GLOBAL APPEND PROPERTY GAUGE_PROGRAM_TARGETS_${P_FOR} ${name})
    add_custom_target(${name})
endfunction()

# gauge_configure_program(VAR NAME): the path of the configure's program NAME, which the first call
# for it of a configure brings up to date in their build (GAUGE_NATIVE_TOOL_DIR): a configure builds
# only the programs it runs. That call makes every source the build reads a dependency of this
# configure, so that a changed one configures this folder again.
function(gauge_configure_program var name)
    get_property(built GLOBAL PROPERTY GAUGE_CONFIGURE_PROGRAMS_BUILT)
    if(NOT name IN_LIST built)
        gauge_programs_settings(settings configure)
        execute_process(COMMAND ${CMAKE_COMMAND} -DDIR=${GAUGE_NATIVE_TOOL_DIR} "-DSETTINGS=${settings}"
                                -DJOBS=${GAUGE_PROGRAMS_JOBS} -DTARGET=${name}
                                -P ${CMAKE_SOURCE_DIR}/cmake/programs/build.cmake
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "the configure's program ${name} did not build")
        endif()
        set_property(GLOBAL APPEND PROPERTY GAUGE_CONFIGURE_PROGRAMS_BUILT ${name})
    endif()
    if(NOT built)
        file(GLOB_RECURSE inputs ${CMAKE_SOURCE_DIR}/cmake/programs/* ${CMAKE_SOURCE_DIR}/frame/contract/*
             ${CMAKE_SOURCE_DIR}/kit_contract/* ${CMAKE_SOURCE_DIR}/pe/* ${CMAKE_SOURCE_DIR}/frame/check/*
             ${CMAKE_SOURCE_DIR}/wave/* ${CMAKE_SOURCE_DIR}/kinds/*_art.cpp ${CMAKE_SOURCE_DIR}/kinds/*/CMakeLists.txt
             ${CMAKE_SOURCE_DIR}/kinds/CMakeLists.txt ${CMAKE_SOURCE_DIR}/gaugekit/* ${CMAKE_SOURCE_DIR}/cmake/KindTable.cmake
             ${CMAKE_SOURCE_DIR}/tests/programs.cmake)
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
    endif()
    set(${var} ${GAUGE_NATIVE_TOOL_DIR}/${name} PARENT_SCOPE)
endfunction()

# finish_other_compiler_builds(): the targets that bring the tools, native, fuzz and windows builds
# up to date, each program's target waiting for its build's. Called once every program is named. A
# build's programs come from one run of its build tool, never two at once in one folder.
function(finish_other_compiler_builds)
    foreach(for tools native fuzz windows)
        get_property(files GLOBAL PROPERTY GAUGE_PROGRAMS_${for})
        get_property(targets GLOBAL PROPERTY GAUGE_PROGRAM_TARGETS_${for})
        if(NOT targets)
            continue()
        endif()
        set(dir ${GAUGE_NATIVE_BUILD_DIR})
        if(for STREQUAL "tools")
            set(dir ${GAUGE_TOOLS_BUILD_DIR})
        elseif(for STREQUAL "fuzz")
            set(dir ${GAUGE_FUZZ_BUILD_DIR})
        elseif(for STREQUAL "windows")
            set(dir ${GAUGE_WINDOWS_BUILD_DIR})
        endif()
        gauge_programs_settings(settings ${for})
        add_custom_target(${for}_programs ALL
            COMMAND ${CMAKE_COMMAND} -DDIR=${dir} "-DSETTINGS=${settings}" -DJOBS=${GAUGE_PROGRAMS_JOBS}
                    -P ${CMAKE_SOURCE_DIR}/cmake/programs/build.cmake
            BYPRODUCTS ${files}
            COMMENT "Building the ${for} programs"
            VERBATIM)
        # gaugekit carries the template modules this build links.
        if(for MATCHES "^(native|windows)$" AND TARGET gaugekit_carried_files)
            add_dependencies(${for}_programs gaugekit_carried_files)
        endif()
        foreach(target ${targets})
            add_dependencies(${target} ${for}_programs)
        endforeach()
    endforeach()
endfunction()
