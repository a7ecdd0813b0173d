# The kits' modules under Wine, as gaugekit makes them: all of a kit in one host, on the bench, and a
# kit with a builder's own pictures and click; reproducible_build makes the example kit a second
# time. (gaugekit's own tests, the kit file's lines and art among them: tests/gaugekit/.) Included
# by tests/CMakeLists.txt, whose test functions and environments it uses.
set(KIT_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KIT_TESTS_BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/kit)

# The example kit through the compiler (kit_example), into the build folder: the proof gaugekit's
# modules in dist/kits/example/ are checked against.
add_gauge_kit(${CMAKE_SOURCE_DIR}/kits/example.kit OUTPUT_DIR ${CMAKE_BINARY_DIR}/kits/compiled/example)

# The kit with a builder's own art, made from the fixture into this folder, never into dist/.
set(OWN_ART_FIXTURE ${KIT_TESTS_BINARY_DIR}/own-art)
gauge_configure_program(own_art_fixture own_art_fixture)
execute_process(COMMAND ${own_art_fixture} ${CMAKE_SOURCE_DIR} ${OWN_ART_FIXTURE} COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/kinds/switch/resources/lever_down.bmp
    ${CMAKE_SOURCE_DIR}/kinds/switch/resources/lever_up.bmp ${CMAKE_SOURCE_DIR}/kinds/lamp/resources/lit.bmp
    ${CMAKE_SOURCE_DIR}/kinds/lamp/resources/background.bmp)
# gaugekit makes it (the modules the tests run), and the compiler (the proof they are checked against).
set(OWN_ART_DIR ${KIT_TESTS_BINARY_DIR}/own-art-kit)
set(OWN_ART_COMPILED_DIR ${KIT_TESTS_BINARY_DIR}/own-art-compiled)
gaugekit_kit(${OWN_ART_FIXTURE}/own_art.kit TARGET gaugekit_own_art OUTPUT_DIR ${OWN_ART_DIR})
add_gauge_kit(${OWN_ART_FIXTURE}/own_art.kit TARGET test_kit_own_art OUTPUT_DIR ${OWN_ART_COMPILED_DIR})

# GAUGE_KIT_FOLDER_<kit>: gaugekit's modules of the kit; GAUGE_KIT_COMPILED_FOLDER_<kit>: the
# compiler's of the same kit.
set(KIT_TEST_ENVIRONMENT
    "GAUGE_KIT_FOLDER_example=Z:${GAUGE_DIST_DIR}/kits/example" "GAUGE_KIT_FOLDER_own_art=Z:${OWN_ART_DIR}"
    "GAUGE_KIT_COMPILED_FOLDER_example=Z:${CMAKE_BINARY_DIR}/kits/compiled/example"
    "GAUGE_KIT_COMPILED_FOLDER_own_art=Z:${OWN_ART_COMPILED_DIR}"
    "GAUGE_KIT_ART_own_art=Z:${test_kit_own_art_GENERATED_DIR}/art" "GAUGE_KIT_FIXTURE_own_art=Z:${OWN_ART_FIXTURE}")
# kit_bench_test starts the bench once a case: its cases run in two shards side by side.
set(kit_bench_test_SHARDS SHARDS 2)
foreach(test kit_panel_test kit_bench_test kit_own_art_test)
    add_gauge_test(${test} ${KIT_TESTS_DIR}/${test}.cpp ${KIT_TESTS_DIR}/kit_modules.cpp ${${test}_SHARDS})
    target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KIT_TESTS_DIR} ${CMAKE_BINARY_DIR}/kits)
    add_dependencies(${test} gaugekit_example gaugekit_own_art kit_example test_kit_own_art)
endforeach()
set_tests_properties(${GAUGE_TESTS_kit_panel_test} PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};${KIT_TEST_ENVIRONMENT}")
# The bench's and the click's tests play into ALSA's null device.
add_dependencies(kit_bench_test panelbench)
target_link_libraries(kit_bench_test PRIVATE panel_bench)
target_link_libraries(kit_own_art_test PRIVATE control_click_sound wave_reader_objects dsound)
foreach(test kit_bench_test kit_own_art_test)
    set_tests_properties(${GAUGE_TESTS_${test}} PROPERTIES ENVIRONMENT "${BENCH_ENVIRONMENT};${KIT_TEST_ENVIRONMENT}")
endforeach()
