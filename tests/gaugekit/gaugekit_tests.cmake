# gaugekit's tests. Included by tests/CMakeLists.txt, whose test functions and environments they use.
set(GAUGEKIT_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
include(${GAUGEKIT_TESTS_DIR}/front_tests.cmake)
# The bitmap reader and the kit file's reading under libFuzzer.
include(${GAUGEKIT_TESTS_DIR}/fuzz/fuzz_tests.cmake)

# The further kinds' pictures as gaugekit draws them, legends and labels set in its carried font.
add_gauge_test(kind_art_test ${GAUGEKIT_TESTS_DIR}/kind_art_test.cpp)
target_link_libraries(kind_art_test PRIVATE gaugekit_core)
target_include_directories(kind_art_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

# The whole kit run: the program's command line natively and under Wine, the two programs making
# the same files, and a kit's run in a Windows test program, with gaugekit.exe run through a wide
# command line and the modules made loaded into the stand-in host.
add_test(NAME gaugekit_command_line
    COMMAND ${CMAKE_COMMAND} -DGAUGEKIT=${GAUGEKIT_NATIVE} -DNATIVE=ON
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_command_line
            -P ${GAUGEKIT_TESTS_DIR}/command_line_test.cmake)
set_tests_properties(gaugekit_command_line PROPERTIES TIMEOUT 120)
add_wine_test(NAME gaugekit_exe_command_line SECONDS 180
    COMMAND ${CMAKE_COMMAND} "-DGAUGEKIT=${CMAKE_SOURCE_DIR}/scripts/wine/wine-run|${GAUGEKIT_WINDOWS}" -DNATIVE=OFF
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_exe_command_line/run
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
add_gauge_test(kit_run_test ${GAUGEKIT_TESTS_DIR}/kit_run_test.cpp)
target_link_libraries(kit_run_test PRIVATE gaugekit_core)
target_include_directories(kit_run_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_dependencies(kit_run_test gaugekit_windows)
set_tests_properties(kit_run_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};GAUGEKIT_EXE=Z:${GAUGEKIT_WINDOWS}")

# The Windows programs that ship ask for no later Windows than XP and import only functions of
# Windows XP SP3's own DLLs; the check refuses a Vista function, a runtime DLL and headers asking
# for Vista in a program built to have all three.
add_executable(later_imports_probe ${GAUGEKIT_TESTS_DIR}/later_imports_probe.cpp)
target_link_options(later_imports_probe PRIVATE -Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,0)
set(xp_imports_check ${GAUGEKIT_TESTS_DIR}/xp_imports_test.sh ${GAUGE_NATIVE_BUILD_DIR}/list_imports
                     ${GAUGE_XP_CC})
set(shipped_programs ${GAUGE_PANELBENCH})
if(TARGET gaugekit_windows)
    list(APPEND shipped_programs ${GAUGEKIT_WINDOWS})
endif()
add_test(NAME xp_imports COMMAND ${xp_imports_check} ${shipped_programs})
add_test(NAME xp_imports_refuses_later_functions COMMAND ${xp_imports_check} $<TARGET_FILE:later_imports_probe>)
set_tests_properties(xp_imports_refuses_later_functions PROPERTIES
    PASS_REGULAR_EXPRESSION "KERNEL32.dll GetTickCount64: not declared for Windows XP")
add_test(NAME xp_imports_refuses_runtime_dlls COMMAND ${xp_imports_check} $<TARGET_FILE:later_imports_probe>)
set_tests_properties(xp_imports_refuses_runtime_dlls PROPERTIES
    PASS_REGULAR_EXPRESSION "libstdc\\+\\+-6.dll [^ ]+: libstdc\\+\\+-6.dll is not a DLL of Windows XP")
add_test(NAME xp_imports_refuses_later_headers COMMAND ${xp_imports_check} $<TARGET_FILE:later_imports_probe>)
set_tests_properties(xp_imports_refuses_later_headers PROPERTIES
    PASS_REGULAR_EXPRESSION "its headers ask for Windows 6.0, later than XP's 5.1")

# The PE library on the delivered modules, against what the loader and imagehlp make of them.
add_gauge_test(pe_file_test ${GAUGEKIT_TESTS_DIR}/pe_file_test.cpp)
target_link_libraries(pe_file_test PRIVATE pe_file)
target_include_directories(pe_file_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

# The manual's way of saving a picture with ImageMagick passes the art check.
# scripts/bootstrap installs ImageMagick; a machine without it says so here.
find_program(IMAGEMAGICK_CONVERT convert)
if(NOT IMAGEMAGICK_CONVERT)
    message(WARNING "no ImageMagick convert: the test of the manual's recipe for pictures is left out")
else()
    add_test(NAME gaugekit_art_recipe
        COMMAND ${CMAKE_COMMAND} -DGAUGEKIT=${GAUGEKIT_NATIVE} -DCONVERT=${IMAGEMAGICK_CONVERT}
                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_art_recipe -P ${GAUGEKIT_TESTS_DIR}/art_recipe_test.cmake)
    set_tests_properties(gaugekit_art_recipe PROPERTIES TIMEOUT 120)
endif()

# The Windows zip: gaugekit.exe, the bench, the example kits and the guide, the files the build made.
if(TARGET windows_package)
    add_test(NAME windows_package
        COMMAND ${CMAKE_COMMAND} -DZIP=${GAUGE_WINDOWS_ZIP}
                "-DEXPECTED=gaugekit/gaugekit.exe=${GAUGEKIT_WINDOWS}|gaugekit/panelbench.exe=${GAUGE_PANELBENCH}|gaugekit/example.kit=${GAUGE_WINDOWS_EXAMPLE}|gaugekit/cockpit.kit=${GAUGE_WINDOWS_COCKPIT}|gaugekit/README.txt=${GAUGE_WINDOWS_GUIDE}"
                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/windows_package
                -P ${GAUGEKIT_TESTS_DIR}/windows_package_test.cmake)
endif()

# make kit: the kit file's path reaches gaugekit whole.
if(TARGET gaugekit_native)
    add_test(NAME make_kit COMMAND ${GAUGEKIT_TESTS_DIR}/make_kit_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                                   ${CMAKE_CURRENT_BINARY_DIR}/work/make_kit)
    set_tests_properties(make_kit PROPERTIES TIMEOUT 120)
endif()

# Modules stamped from the templates against the compiler's: the delivered pair, the example kit and
# the own-art kit, which tests/kit/kit_tests.cmake builds through the compiler (KIT_TEST_ENVIRONMENT
# says where).
add_gauge_test(module_maker_test ${GAUGEKIT_TESTS_DIR}/module_maker_test.cpp)
target_link_libraries(module_maker_test PRIVATE gaugekit_core)
target_include_directories(module_maker_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KIT_TESTS_DIR} ${CMAKE_BINARY_DIR}/kits)
add_dependencies(module_maker_test kit_example test_kit_own_art)
set_tests_properties(module_maker_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};${KIT_TEST_ENVIRONMENT}")

# The kits of the further kinds through the compiler, whose modules module_maker_test stamps from
# their lines: the cockpit kit, and the tests' kit of every kind and option, copied beside the
# own-art fixture's folders (tests/kit/kit_tests.cmake), which its own-art lines name.
set(KINDS_KIT_DIR ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/kinds-kit)
file(MAKE_DIRECTORY ${KINDS_KIT_DIR})
file(COPY ${OWN_ART_FIXTURE}/switch_art ${OWN_ART_FIXTURE}/green_background DESTINATION ${KINDS_KIT_DIR})
configure_file(${GAUGEKIT_TESTS_DIR}/kinds/kinds.kit ${KINDS_KIT_DIR}/kinds.kit COPYONLY)
set(COCKPIT_COMPILED_DIR ${CMAKE_BINARY_DIR}/kits/compiled/cockpit)
set(KINDS_COMPILED_DIR ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/kinds-compiled)
add_gauge_kit(${CMAKE_SOURCE_DIR}/kits/cockpit.kit TARGET kit_cockpit OUTPUT_DIR ${COCKPIT_COMPILED_DIR})
add_gauge_kit(${KINDS_KIT_DIR}/kinds.kit TARGET test_kit_kinds OUTPUT_DIR ${KINDS_COMPILED_DIR})
add_dependencies(module_maker_test kit_cockpit test_kit_kinds)
set_property(TEST module_maker_test APPEND PROPERTY ENVIRONMENT
    "GAUGE_KIT_FILE_cockpit=Z:${CMAKE_SOURCE_DIR}/kits/cockpit.kit" "GAUGE_KIT_COMPILED_FOLDER_cockpit=Z:${COCKPIT_COMPILED_DIR}"
    "GAUGE_KIT_FILE_kinds=Z:${KINDS_KIT_DIR}/kinds.kit" "GAUGE_KIT_COMPILED_FOLDER_kinds=Z:${KINDS_COMPILED_DIR}")

# The cockpit kit as gaugekit makes it, every module in one process: each light against its condition.
add_gauge_test(cockpit_host_test ${GAUGEKIT_TESTS_DIR}/cockpit_host_test.cpp)
target_include_directories(cockpit_host_test PRIVATE ${CMAKE_BINARY_DIR}/kits)
add_dependencies(cockpit_host_test gaugekit_cockpit kit_cockpit)
set_tests_properties(cockpit_host_test PROPERTIES
    ENVIRONMENT "${TEST_ENVIRONMENT};GAUGE_COCKPIT_FOLDER=Z:${GAUGE_DIST_DIR}/kits/cockpit")

# The module check's header part (pe/module_check.h, which the build runs on every module through
# pe_tool): the delivered modules pass, and copies with one field changed are refused.
add_gauge_test(module_check_test ${GAUGEKIT_TESTS_DIR}/module_check_test.cpp)
target_link_libraries(module_check_test PRIVATE pe_file)
target_include_directories(module_check_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})

# A switch with a click of 120 KB, whose resource section moves the sections behind it by many
# pages: compiled here, and stamped by module_maker_test from the same click.
set(LONG_CLICK_DIR ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/long-click)
file(MAKE_DIRECTORY ${LONG_CLICK_DIR}/art)
execute_process(COMMAND ${PYTHON3} -B ${GAUGEKIT_TESTS_DIR}/long_click.py ${LONG_CLICK_DIR}/written.wav
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${LONG_CLICK_DIR}/written.wav ${LONG_CLICK_DIR}/art/klick.wav ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAUGEKIT_TESTS_DIR}/long_click.py)
add_switch_module(NAME LONG_CLICK TARGET test_long_click STATE_NAME SWT00093 IMAGE_BASE 0x64400000
                  OUTPUT_DIR ${LONG_CLICK_DIR} RESOURCE_DIRS ${LONG_CLICK_DIR}/art)
add_dependencies(module_maker_test test_long_click)
set_property(TEST module_maker_test APPEND PROPERTY ENVIRONMENT "GAUGE_LONG_CLICK_DIR=Z:${LONG_CLICK_DIR}")
