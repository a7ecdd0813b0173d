# The panel kit: the kit tool's own tests, a kit refused when the folder is configured, two builds of
# the example kit, and the kits' modules under Wine: all of a kit in one host, on the bench, and a
# kit with a builder's own pictures and click. Included by tests/CMakeLists.txt, so that its tests
# are that folder's and run before the bench's window test.
set(KIT_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KIT_TESTS_BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/kit)
set(KIT_PYTHON_ENVIRONMENT "PYTHONPATH=${CMAKE_SOURCE_DIR}" PYTHONDONTWRITEBYTECODE=1)
gauge_kit_wave_check(kit_wave_check)
foreach(test kit_file_test kit_art_test kit_outputs_test)
    add_test(NAME ${test} COMMAND ${PYTHON3} -m unittest -v tests.kit.${test} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${KIT_PYTHON_ENVIRONMENT};KIT_WAVE_CHECK=${kit_wave_check}"
                                            TIMEOUT 120)
endforeach()

add_test(NAME kit_refused
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DWORK_DIR=${KIT_TESTS_BINARY_DIR}/refused
            -P ${KIT_TESTS_DIR}/kit_refused.cmake)
set_tests_properties(kit_refused PROPERTIES TIMEOUT 120)
add_test(NAME kit_reproducible
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DKIT_DIR=${GAUGE_DIST_DIR}/kits/example
            "-DGENERATOR=${CMAKE_GENERATOR}" -DWORK_DIR=${KIT_TESTS_BINARY_DIR}/rebuild
            -P ${KIT_TESTS_DIR}/kit_reproducible.cmake)
set_tests_properties(kit_reproducible PROPERTIES TIMEOUT 600)

# The kit with a builder's own art, made from the fixture into this folder, never into dist/.
set(OWN_ART_FIXTURE ${KIT_TESTS_BINARY_DIR}/own-art)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${KIT_PYTHON_ENVIRONMENT} ${PYTHON3}
                        ${KIT_TESTS_DIR}/own_art_fixture.py ${OWN_ART_FIXTURE}
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KIT_TESTS_DIR}/own_art_fixture.py)
set(OWN_ART_DIR ${KIT_TESTS_BINARY_DIR}/own-art-kit)
add_gauge_kit(${OWN_ART_FIXTURE}/own_art.kit TARGET test_kit_own_art OUTPUT_DIR ${OWN_ART_DIR})

set(KIT_TEST_ENVIRONMENT
    "GAUGE_KIT_FOLDER_example=Z:${GAUGE_DIST_DIR}/kits/example" "GAUGE_KIT_FOLDER_own_art=Z:${OWN_ART_DIR}"
    "GAUGE_KIT_ART_own_art=Z:${test_kit_own_art_GENERATED_DIR}/art" "GAUGE_KIT_FIXTURE_own_art=Z:${OWN_ART_FIXTURE}")
foreach(test kit_panel_test kit_bench_test kit_own_art_test)
    add_gauge_test(${test} ${KIT_TESTS_DIR}/${test}.cpp ${KIT_TESTS_DIR}/kit_modules.cpp)
    target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KIT_TESTS_DIR} ${CMAKE_BINARY_DIR}/kits)
    add_dependencies(${test} kit_example test_kit_own_art)
endforeach()
set_tests_properties(kit_panel_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};${KIT_TEST_ENVIRONMENT}")
# The bench's and the click's tests play into ALSA's null device.
add_dependencies(kit_bench_test panelbench)
target_link_libraries(kit_bench_test PRIVATE panel_bench)
target_link_libraries(kit_own_art_test PRIVATE switch_sound dsound)
foreach(test kit_bench_test kit_own_art_test)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${BENCH_ENVIRONMENT};${KIT_TEST_ENVIRONMENT}")
endforeach()
