# gaugekit's tests, in folders by the parts of gaugekit they test: kit/, layout/, art/, platform/,
# outputs/ and module/, each a GoogleTest program over gaugekit_core (and the fuzzers of the readers
# of outside input, in the part of the reader); here, the whole run and the programs. Included by
# tests/CMakeLists.txt, whose test functions and environments they use.
set(GAUGEKIT_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(FUZZ_RUNNERS ${CMAKE_SOURCE_DIR}/tests/support/fuzz)

# gaugekit_part_test(NAME part): the GoogleTest program PART/NAME.cpp over gaugekit_core, whose
# carried files the front's drawing reads: the two searched again until nothing more is found. Its
# part's folder and this one (kit_folders.h) are on its include path.
function(gaugekit_part_test name part)
    add_gauge_test(${name} ${GAUGEKIT_TESTS_DIR}/${part}/${name}.cpp)
    target_link_libraries(${name} PRIVATE "$<LINK_GROUP:RESCAN,gaugekit_core,gaugekit_front>")
    target_include_directories(${name} PRIVATE ${GAUGEKIT_TESTS_DIR}/${part} ${GAUGEKIT_TESTS_DIR})
    set(GAUGE_TESTS_${name} ${GAUGE_TESTS_${name}} PARENT_SCOPE)
endfunction()

# gaugekit_fuzz_test(NAME PART MAX_LEN bytes SEEDS files or folders...): the CTest test NAME_fuzz of
# the fuzzer NAME_fuzzer (tests/programs.cmake), which replays its seeds and then fuzzes for
# FUZZ_SECONDS, and the target fuzz_NAME for the long run of `make fuzz`, until FUZZ_RUNS executions,
# its corpus kept in the build folder; both with the dictionary PART/NAME.dict of the format's words.
function(gaugekit_fuzz_test name part)
    cmake_parse_arguments(PARSE_ARGV 2 FUZZ "" "MAX_LEN" "SEEDS")
    set(fuzzer ${GAUGE_FUZZ_BUILD_DIR}/${name}_fuzzer)
    set(environment FUZZ_MAX_LEN=${FUZZ_MAX_LEN} FUZZ_DICT=${GAUGEKIT_TESTS_DIR}/${part}/${name}.dict)
    add_test(NAME ${name}_fuzz
        COMMAND ${FUZZ_RUNNERS}/run-fuzzer ${fuzzer} ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/fuzz/${name} ${FUZZ_SECONDS}
                ${FUZZ_SEEDS})
    set_tests_properties(${name}_fuzz PROPERTIES TIMEOUT 300 ENVIRONMENT "${environment}")
    add_custom_target(fuzz_${name}
        COMMAND ${CMAKE_COMMAND} -E env ${environment}
                ${FUZZ_RUNNERS}/fuzz-until ${fuzzer} ${CMAKE_BINARY_DIR}/fuzz/${name} ${FUZZ_SEEDS}
        USES_TERMINAL VERBATIM)
    add_dependencies(fuzz_${name} ${name}_fuzzer)
endfunction()

# kit/: the kit file and its names; a pipe given as the kit file, which a reader that opened it
# would wait on for ever. Its reading under libFuzzer: the example kit and lines of every kind, good
# and bad.
gaugekit_part_test(kit_text_test kit)
set(GAUGEKIT_TEST_FIFO ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/pipe.kit)
if(NOT EXISTS ${GAUGEKIT_TEST_FIFO})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/gaugekit)
    execute_process(COMMAND mkfifo ${GAUGEKIT_TEST_FIFO} COMMAND_ERROR_IS_FATAL ANY)
endif()
set_tests_properties(kit_text_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};GAUGEKIT_TEST_FIFO=Z:${GAUGEKIT_TEST_FIFO}")
gaugekit_fuzz_test(kit_file kit MAX_LEN 4096 SEEDS ${GAUGEKIT_TESTS_DIR}/kit/kit_corpus ${CMAKE_SOURCE_DIR}/kits/example.kit)

# layout/: places on the panel and image bases.
gaugekit_part_test(layout_test layout)

# art/: a builder's own art, with a kit folder whose art leads out through links (a folder linked
# to one beside the kit's, and a picture linked to a file there); the other kinds' pictures as
# gaugekit draws them, legends and labels set in its carried font, and as they look at 1x (legends
# against their faces, the latched button, the gaps between labels, the centre lever); the manual's way of saving a
# picture with ImageMagick; the bitmap reader under libFuzzer, on the delivered pictures and edge
# cases of each form it takes or refuses, with room for a switch's picture of 256 colours (6398
# bytes) and more.
gaugekit_part_test(art_check_test art)
set(GAUGEKIT_TEST_LINKS ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/links)
file(MAKE_DIRECTORY ${GAUGEKIT_TEST_LINKS}/kit/a ${GAUGEKIT_TEST_LINKS}/outside)
file(COPY ${CMAKE_SOURCE_DIR}/kinds/lamp/resources/lit.bmp DESTINATION ${GAUGEKIT_TEST_LINKS}/outside)
if(NOT IS_SYMLINK ${GAUGEKIT_TEST_LINKS}/kit/linked)
    file(CREATE_LINK ../outside ${GAUGEKIT_TEST_LINKS}/kit/linked SYMBOLIC)
endif()
if(NOT IS_SYMLINK ${GAUGEKIT_TEST_LINKS}/kit/a/lit.bmp)
    file(CREATE_LINK ../../outside/lit.bmp ${GAUGEKIT_TEST_LINKS}/kit/a/lit.bmp SYMBOLIC)
endif()
set_tests_properties(art_check_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};GAUGEKIT_TEST_LINKS=Z:${GAUGEKIT_TEST_LINKS}")
gaugekit_part_test(kind_art_test art)
gaugekit_part_test(kind_looks_test art)
# scripts/bootstrap installs ImageMagick; a machine without it says so here.
find_program(IMAGEMAGICK_CONVERT convert)
if(NOT IMAGEMAGICK_CONVERT)
    message(WARNING "no ImageMagick convert: the test of the manual's recipe for pictures is left out")
else()
    add_test(NAME gaugekit_art_recipe
        COMMAND ${CMAKE_COMMAND} -DGAUGEKIT=${GAUGEKIT_NATIVE} -DCONVERT=${IMAGEMAGICK_CONVERT}
                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_art_recipe -P ${GAUGEKIT_TESTS_DIR}/art/art_recipe_test.cmake)
    set_tests_properties(gaugekit_art_recipe PROPERTIES TIMEOUT 120)
endif()

gaugekit_fuzz_test(bitmap_reader art MAX_LEN 8192
    SEEDS ${GAUGEKIT_TESTS_DIR}/art/bitmap_corpus ${CMAKE_SOURCE_DIR}/kinds/switch/resources/lever_up.bmp
          ${CMAKE_SOURCE_DIR}/kinds/switch/resources/background.bmp ${CMAKE_SOURCE_DIR}/kinds/lamp/resources/lit.bmp
          ${CMAKE_SOURCE_DIR}/kinds/lamp/resources/unlit.bmp)

# platform/: the file layer.
gaugekit_part_test(files_test platform)

# folder/: the output folder written whole and only gaugekit's: a 100-gauge run killed at many of
# its steps, full disks (gaugekit.exe's under Wine too), two runs at once, planted links.
add_wine_test(NAME gaugekit_folder_runs SECONDS 120
    COMMAND ${PYTHON3} -B ${GAUGEKIT_TESTS_DIR}/folder/folder_runs_test.py ${GAUGEKIT_NATIVE}
            ${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_folder_runs/run ${CMAKE_SOURCE_DIR}/scripts/wine/wine-run
            ${GAUGEKIT_WINDOWS})

# install/: a kit into an aircraft of a simulator tree the test makes from the tests' aircraft
# panel.cfg, and out again, read back by the tests' own reader of the host's format.
gaugekit_part_test(install_test install)
target_link_libraries(install_test PRIVATE host_panel_reader)
target_include_directories(install_test PRIVATE ${CMAKE_SOURCE_DIR}/tests/panel_config)
add_dependencies(install_test gaugekit_windows)
set_property(TEST install_test APPEND PROPERTY ENVIRONMENT "GAUGEKIT_EXE=Z:${GAUGEKIT_WINDOWS}")
# The install stopped by SIGKILL at many of its steps, natively.
add_test(NAME gaugekit_install_killed
    COMMAND ${PYTHON3} -B ${GAUGEKIT_TESTS_DIR}/install/install_kill_test.py ${GAUGEKIT_NATIVE} ${CMAKE_SOURCE_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_install_killed)
set_tests_properties(gaugekit_install_killed PROPERTIES TIMEOUT 120)

# outputs/: the panel lines, the bench's panel file and the zip; the kit's zip unpacked by another
# zip reader, Python's own, its names read in Python's own OEM code pages; the committed table of
# those code pages what Python's codecs give.
gaugekit_part_test(outputs_test outputs)
target_link_libraries(outputs_test PRIVATE host_panel_reader)
add_test(NAME kit_zip_test COMMAND ${PYTHON3} -B ${GAUGEKIT_TESTS_DIR}/outputs/kit_zip_test.py
                                   ${GAUGE_NATIVE_BUILD_DIR}/kit_zip_writer ${CMAKE_CURRENT_BINARY_DIR}/work/kit_zip_test)
set_tests_properties(kit_zip_test PROPERTIES TIMEOUT 60)
add_test(NAME oem_code_pages COMMAND ${PYTHON3} -B ${CMAKE_SOURCE_DIR}/gaugekit/outputs/oem_code_pages.py --check)

# module/: modules stamped from the templates against the compiler's: the delivered pair, the example kit and
# the own-art kit, which tests/kit/kit_tests.cmake builds through the compiler (KIT_TEST_ENVIRONMENT
# says where).
gaugekit_part_test(module_maker_test module)
target_include_directories(module_maker_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KIT_TESTS_DIR} ${CMAKE_BINARY_DIR}/kits)
add_dependencies(module_maker_test kit_example test_kit_own_art)
set_tests_properties(module_maker_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};${KIT_TEST_ENVIRONMENT}")

# The kits of the other kinds through the compiler, whose modules module_maker_test stamps from
# their lines: the cockpit kit, and the tests' kit of every kind and option, copied beside the
# own-art fixture's folders (tests/kit/kit_tests.cmake), which its own-art lines name.
set(KINDS_KIT_DIR ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/kinds-kit)
file(MAKE_DIRECTORY ${KINDS_KIT_DIR})
file(COPY ${OWN_ART_FIXTURE}/switch_art ${OWN_ART_FIXTURE}/green_background DESTINATION ${KINDS_KIT_DIR})
configure_file(${GAUGEKIT_TESTS_DIR}/module/kinds.kit ${KINDS_KIT_DIR}/kinds.kit COPYONLY)
set(COCKPIT_COMPILED_DIR ${CMAKE_BINARY_DIR}/kits/compiled/cockpit)
set(KINDS_COMPILED_DIR ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/kinds-compiled)
add_gauge_kit(${CMAKE_SOURCE_DIR}/kits/cockpit.kit TARGET kit_cockpit OUTPUT_DIR ${COCKPIT_COMPILED_DIR})
add_gauge_kit(${KINDS_KIT_DIR}/kinds.kit TARGET test_kit_kinds OUTPUT_DIR ${KINDS_COMPILED_DIR})
add_dependencies(module_maker_test kit_cockpit test_kit_kinds)
set_property(TEST module_maker_test APPEND PROPERTY ENVIRONMENT
    "GAUGE_KIT_FILE_cockpit=Z:${CMAKE_SOURCE_DIR}/kits/cockpit.kit" "GAUGE_KIT_COMPILED_FOLDER_cockpit=Z:${COCKPIT_COMPILED_DIR}"
    "GAUGE_KIT_FILE_kinds=Z:${KINDS_KIT_DIR}/kinds.kit" "GAUGE_KIT_COMPILED_FOLDER_kinds=Z:${KINDS_COMPILED_DIR}")

# A switch with a click of 120 KB, whose resource section moves the sections behind it by many
# pages: compiled here, and stamped by module_maker_test from the same click.
set(LONG_CLICK_DIR ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/long-click)
file(MAKE_DIRECTORY ${LONG_CLICK_DIR}/art)
execute_process(COMMAND ${PYTHON3} -B ${GAUGEKIT_TESTS_DIR}/module/long_click.py ${LONG_CLICK_DIR}/written.wav
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${LONG_CLICK_DIR}/written.wav ${LONG_CLICK_DIR}/art/klick.wav ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAUGEKIT_TESTS_DIR}/module/long_click.py)
add_kind_module(KIND switch NAME LONG_CLICK TARGET test_long_click STATE_NAME SWT00093 IMAGE_BASE 0x64400000
                OUTPUT_DIR ${LONG_CLICK_DIR} RESOURCE_DIRS ${LONG_CLICK_DIR}/art)
add_dependencies(module_maker_test test_long_click)
set_property(TEST module_maker_test APPEND PROPERTY ENVIRONMENT "GAUGE_LONG_CLICK_DIR=Z:${LONG_CLICK_DIR}")

# The whole kit run: the program's command line natively and under Wine, the two programs making
# the same files, and a kit's run in a Windows test program, with gaugekit.exe run through a wide
# command line and the modules made loaded into the stand-in host.
add_test(NAME gaugekit_command_line
    COMMAND ${CMAKE_COMMAND} -DGAUGEKIT=${GAUGEKIT_NATIVE} -DNATIVE=ON -DCORPUS=${GAUGEKIT_TESTS_DIR}/kit/kit_corpus
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_command_line
            -P ${GAUGEKIT_TESTS_DIR}/command_line_test.cmake)
set_tests_properties(gaugekit_command_line PROPERTIES TIMEOUT 120)
add_wine_test(NAME gaugekit_exe_command_line SECONDS 180
    COMMAND ${CMAKE_COMMAND} "-DGAUGEKIT=${CMAKE_SOURCE_DIR}/scripts/wine/wine-run|${GAUGEKIT_WINDOWS}" -DNATIVE=OFF
            -DCORPUS=${GAUGEKIT_TESTS_DIR}/kit/kit_corpus -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_exe_command_line/run
            -P ${GAUGEKIT_TESTS_DIR}/command_line_test.cmake)
add_wine_test(NAME gaugekit_same_files SECONDS 180
    COMMAND ${CMAKE_COMMAND} -DNATIVE=${GAUGEKIT_NATIVE}
            "-DWINDOWS=${CMAKE_SOURCE_DIR}/scripts/wine/wine-run|${GAUGEKIT_WINDOWS}" -DKIT=${CMAKE_SOURCE_DIR}/kits/example.kit
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_same_files/run
            -P ${GAUGEKIT_TESTS_DIR}/same_files_test.cmake)
# The same for the cockpit kit, whose pictures gaugekit draws: the Windows program draws every pixel
# the build machine's does.
add_wine_test(NAME gaugekit_same_files_cockpit SECONDS 180
    COMMAND ${CMAKE_COMMAND} -DNATIVE=${GAUGEKIT_NATIVE}
            "-DWINDOWS=${CMAKE_SOURCE_DIR}/scripts/wine/wine-run|${GAUGEKIT_WINDOWS}" -DKIT=${CMAKE_SOURCE_DIR}/kits/cockpit.kit
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_same_files_cockpit/run
            -P ${GAUGEKIT_TESTS_DIR}/same_files_test.cmake)
# gaugekit-plan as the build runs it, natively, on kits of the test's own.
gauge_configure_program(gaugekit_plan gaugekit-plan)
add_test(NAME kit_plan_test COMMAND ${GAUGEKIT_TESTS_DIR}/kit_plan_test.sh ${gaugekit_plan} ${CMAKE_SOURCE_DIR}
                                    ${CMAKE_CURRENT_BINARY_DIR}/work/kit_plan_test)
set_tests_properties(kit_plan_test PROPERTIES TIMEOUT 60)
add_gauge_test(kit_run_test ${GAUGEKIT_TESTS_DIR}/kit_run_test.cpp)
target_link_libraries(kit_run_test PRIVATE gaugekit_core host_panel_reader)
target_include_directories(kit_run_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(kit_run_test gaugekit_windows)
set_tests_properties(kit_run_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};GAUGEKIT_EXE=Z:${GAUGEKIT_WINDOWS}")

# The Windows zip: gaugekit.exe, the bench, the example kits and the guide, the files the build made,
# named with the project's version, every entry's name ASCII, its texts in CR LF, the guide standing
# alone.
if(TARGET windows_package)
    add_test(NAME windows_package COMMAND ${PYTHON3} -B ${GAUGEKIT_TESTS_DIR}/windows_package_test.py ${CMAKE_SOURCE_DIR}
                                          ${GAUGE_WINDOWS_ZIP} ${GAUGE_WINDOWS_ZIP_ENTRIES})
endif()

# make kit: the kit file's path reaches gaugekit whole.
if(TARGET gaugekit_native)
    add_test(NAME make_kit COMMAND ${GAUGEKIT_TESTS_DIR}/make_kit_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                                   ${CMAKE_CURRENT_BINARY_DIR}/work/make_kit)
    set_tests_properties(make_kit PROPERTIES TIMEOUT 120)
endif()

