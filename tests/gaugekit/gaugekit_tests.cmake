# gaugekit's tests. Included by tests/CMakeLists.txt, whose test functions and environments they use.
set(GAUGEKIT_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
include(${GAUGEKIT_TESTS_DIR}/front_tests.cmake)

# The whole kit run: the program's command line natively and under Wine, the two programs making
# the same files, and a kit's run in a Windows test program, with gaugekit.exe run through a wide
# command line and the modules made loaded into the stand-in host.
if(TARGET gaugekit_windows AND TARGET gaugekit_native)
    add_test(NAME gaugekit_command_line
        COMMAND ${CMAKE_COMMAND} -DGAUGEKIT=${GAUGEKIT_NATIVE} -DNATIVE=ON
                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_command_line
                -P ${GAUGEKIT_TESTS_DIR}/command_line_test.cmake)
    set_tests_properties(gaugekit_command_line PROPERTIES TIMEOUT 120)
    add_wine_test(NAME gaugekit_exe_command_line SECONDS 180
        COMMAND ${CMAKE_COMMAND} "-DGAUGEKIT=${CMAKE_SOURCE_DIR}/scripts/wine-run|${GAUGEKIT_WINDOWS}" -DNATIVE=OFF
                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_exe_command_line/run
                -P ${GAUGEKIT_TESTS_DIR}/command_line_test.cmake)
    add_wine_test(NAME gaugekit_same_files SECONDS 180
        COMMAND ${CMAKE_COMMAND} -DNATIVE=${GAUGEKIT_NATIVE}
                "-DWINDOWS=${CMAKE_SOURCE_DIR}/scripts/wine-run|${GAUGEKIT_WINDOWS}" -DKIT=${CMAKE_SOURCE_DIR}/kits/example.kit
                -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/work/gaugekit_same_files/run
                -P ${GAUGEKIT_TESTS_DIR}/same_files_test.cmake)
    add_gauge_test(kit_run_test ${GAUGEKIT_TESTS_DIR}/kit_run_test.cpp)
    target_link_libraries(kit_run_test PRIVATE gaugekit_core)
    add_dependencies(kit_run_test gaugekit_windows)
    set_tests_properties(kit_run_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};GAUGEKIT_EXE=Z:${GAUGEKIT_WINDOWS}")
endif()
