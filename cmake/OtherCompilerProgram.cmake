# Programs built by a compiler other than the project's own (the MinGW -posix compilers, which
# GoogleTest needs): the Windows programs that ship to panel builders, by the -win32 compilers,
# whose static runtime imports nothing newer than Windows XP (the -posix runtime's winpthreads
# imports GetTickCount64, a Vista function), and gaugekit for the build machine, by its own
# compiler. A CMake project has one C++ compiler, so these are custom commands: one compile per
# object, with its header dependencies, and one link, from the very sources, include folders and
# libraries of the project's own targets, so that the program is the same code the tests link.
find_program(GAUGE_XP_CXX i686-w64-mingw32-g++-win32 REQUIRED)
find_program(GAUGE_XP_CC i686-w64-mingw32-gcc-win32 REQUIRED)
find_program(GAUGE_NATIVE_CXX NAMES clang++-14 clang++ g++ c++ REQUIRED)

# What the shipped Windows programs are compiled with: Windows XP's headers (a call of a later
# function does not compile), warnings as errors, a static runtime, and nothing of the build
# folder's path or the time of the link in the program. No optimisation, as the project's own
# programs and libraries (GCC 12 at -O2 takes the TEB read of the stand-in host's fault guard for an
# out-of-bounds access).
set(GAUGE_XP_FLAGS -std=c++20 -Wall -Wextra -Werror -D_WIN32_WINNT=0x0501 -DWINVER=0x0501
                   -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
set(GAUGE_XP_LINK_FLAGS -static -s -Wl,--no-insert-timestamp)
set(GAUGE_NATIVE_FLAGS -std=c++20 -Wall -Wextra -Werror)
set(GAUGE_NATIVE_LINK_FLAGS "")

# other_compiler_inputs(TARGETS... ) -> OTHER_SOURCES, OTHER_INCLUDES, OTHER_SYSTEM_INCLUDES,
# OTHER_DEFINITIONS, OTHER_LIBRARIES: what the targets and every project library they link hold.
function(other_compiler_inputs)
    set(pending ${ARGN})
    set(seen "")
    set(sources "")
    set(includes "")
    set(system_includes "")
    set(definitions "")
    set(libraries "")
    while(pending)
        list(POP_FRONT pending target)
        if(target IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${target})
        get_target_property(type ${target} TYPE)
        get_target_property(dir ${target} SOURCE_DIR)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(own_sources ${target} SOURCES)
            foreach(source ${own_sources})
                if(source MATCHES "\\$<")
                    message(FATAL_ERROR "${target}: the source ${source} is a generator expression")
                endif()
                get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
                list(APPEND sources ${source})
            endforeach()
        endif()
        foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
            get_target_property(found ${target} ${property})
            if(found)
                list(APPEND includes ${found})
            endif()
        endforeach()
        get_target_property(found ${target} INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
        if(found)
            list(APPEND system_includes ${found})
        endif()
        foreach(property COMPILE_DEFINITIONS INTERFACE_COMPILE_DEFINITIONS)
            get_target_property(found ${target} ${property})
            if(found)
                list(APPEND definitions ${found})
            endif()
        endforeach()
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(found ${target} ${property})
            foreach(library ${found})
                if(library MATCHES "^\\$<LINK_ONLY:(.*)>$")
                    set(library ${CMAKE_MATCH_1})
                endif()
                if(TARGET ${library})
                    list(APPEND pending ${library})
                elseif(library)
                    list(APPEND libraries ${library})
                endif()
            endforeach()
        endforeach()
    endwhile()
    # stb and the like are included as system headers, as the project's targets include them.
    foreach(variable STB_INCLUDE_DIR)
        if(${variable} AND ${variable} IN_LIST includes)
            list(APPEND system_includes ${${variable}})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES sources)
    list(REMOVE_DUPLICATES includes)
    list(REMOVE_DUPLICATES libraries)
    foreach(variable sources includes system_includes definitions libraries)
        string(TOUPPER ${variable} upper)
        set(OTHER_${upper} ${${variable}} PARENT_SCOPE)
    endforeach()
endfunction()

# add_other_compiler_program(TARGET OUTPUT <file> COMPILER <c++> FLAGS <flags...> LINK_FLAGS <flags...>
#                            [FROM <targets...>] [SOURCES <more sources...>] [INCLUDES <folders...>]
#                            [LIBRARIES <more...>] [NATIVE])
#
# Builds <file> from the sources of the FROM targets and of every project library they link, plus
# SOURCES, with COMPILER: the target TARGET, part of the whole build. C sources are compiled as C++ by the same driver.
# The system libraries the targets link are linked too, but for a NATIVE program, which links
# LIBRARIES only (the targets' are Windows libraries).
function(add_other_compiler_program target)
    cmake_parse_arguments(P "NATIVE" "OUTPUT;COMPILER" "FLAGS;LINK_FLAGS;FROM;SOURCES;INCLUDES;LIBRARIES" ${ARGN})
    other_compiler_inputs(${P_FROM})
    set(options ${P_FLAGS})
    foreach(definition ${OTHER_DEFINITIONS})
        list(APPEND options -D${definition})
    endforeach()
    foreach(dir ${OTHER_SYSTEM_INCLUDES})
        list(APPEND options -isystem ${dir})
    endforeach()
    foreach(dir ${OTHER_INCLUDES} ${P_INCLUDES})
        if(NOT dir IN_LIST OTHER_SYSTEM_INCLUDES)
            list(APPEND options -I${dir})
        endif()
    endforeach()
    set(object_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.objects)
    set(objects "")
    foreach(source ${OTHER_SOURCES} ${P_SOURCES})
        if(NOT source MATCHES "\\.(c|cc|cpp)$")
            continue()
        endif()
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${source})
        if(name MATCHES "^\\.\\./")
            file(RELATIVE_PATH name ${CMAKE_BINARY_DIR} ${source})
            set(name generated/${name})
        endif()
        set(object ${object_dir}/${name}.o)
        get_filename_component(folder ${object} DIRECTORY)
        file(RELATIVE_PATH shown ${CMAKE_BINARY_DIR} ${object})
        # A source's own options (its COMPILE_OPTIONS, set where the program is added) come last.
        get_source_file_property(own_options ${source} COMPILE_OPTIONS)
        if(NOT own_options)
            set(own_options "")
        endif()
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${P_COMPILER} ${options} ${own_options} -MD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source}
            DEPFILE ${object}.d
            COMMENT "Building ${shown}"
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    set(link_libraries "")
    if(P_NATIVE)
        set(OTHER_LIBRARIES "")
    endif()
    foreach(library ${OTHER_LIBRARIES} ${P_LIBRARIES})
        list(APPEND link_libraries -l${library})
    endforeach()
    file(RELATIVE_PATH shown ${CMAKE_BINARY_DIR} ${P_OUTPUT})
    get_filename_component(folder ${P_OUTPUT} DIRECTORY)
    add_custom_command(OUTPUT ${P_OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${P_COMPILER} ${P_LINK_FLAGS} ${objects} ${link_libraries} -o ${P_OUTPUT}
        DEPENDS ${objects}
        COMMENT "Linking ${shown}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${P_OUTPUT})
    # Sources in the build folder are generated by rules of the FROM targets' folder. One target of
    # that folder makes them first, for the FROM target and every program from it alike (a rule two
    # targets hold could run twice at once); the program waits for it, not for the FROM target's
    # own compile by the project's compiler.
    set(generated ${OTHER_SOURCES})
    list(FILTER generated INCLUDE REGEX "^${CMAKE_BINARY_DIR}/")
    if(generated)
        list(GET P_FROM 0 owner)
        if(NOT TARGET ${owner}_generated_sources)
            add_custom_target(${owner}_generated_sources DEPENDS ${generated})
            add_dependencies(${owner} ${owner}_generated_sources)
        endif()
        add_dependencies(${target} ${owner}_generated_sources)
    endif()
endfunction()
