# The kits of the other kinds under Wine: every module of the cockpit kit (as gaugekit makes it
# into the distribution folder) and of the tests' kit of every kind and option (as the compiler
# builds it, which module_maker_test finds byte for byte what gaugekit stamps): their records,
# images and resources, their controls' stored positions, the cockpit kit on the bench, and the
# README's pictures of the kinds. Included by tests/CMakeLists.txt after gaugekit's tests, whose kit
# of every kind (KINDS_COMPILED_DIR, the target test_kit_kinds) they load.
set(KIND_KIT_ENVIRONMENT "GAUGE_KIT_FOLDER_cockpit=Z:${GAUGE_DIST_DIR}/kits/cockpit"
    "GAUGE_KIT_FOLDER_kinds=Z:${KINDS_COMPILED_DIR}")
# One program, so that the suite starts Wine once for them all; the bench's cases need the bench's
# environment, where every click plays into ALSA's null device.
add_gauge_test(kit_kind_modules_test ${KIT_TESTS_DIR}/kit_kind_modules_test.cpp
               ${KIT_TESTS_DIR}/kit_kind_persistence_test.cpp ${KIT_TESTS_DIR}/kit_cockpit_bench_test.cpp
               ${KIT_TESTS_DIR}/kit_kind_pictures_test.cpp ${KIT_TESTS_DIR}/kit_modules.cpp ${KIT_TESTS_DIR}/kit_kinds.cpp)
target_include_directories(kit_kind_modules_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KIT_TESTS_DIR}
                           ${CMAKE_BINARY_DIR}/kits)
target_link_libraries(kit_kind_modules_test PRIVATE version panel_bench doc_pictures)
add_dependencies(kit_kind_modules_test panelbench gaugekit_cockpit test_kit_kinds)
set_tests_properties(kit_kind_modules_test PROPERTIES
    ENVIRONMENT "${BENCH_ENVIRONMENT};${KIT_TEST_ENVIRONMENT};${KIND_KIT_ENVIRONMENT}")

# The pictures of the modules gaugekit makes of the cockpit kit: no two icons alike.
add_gauge_test(kit_kinds_test ${KIT_TESTS_DIR}/kit_kinds_test.cpp)
add_dependencies(kit_kinds_test gaugekit_cockpit)

# All the modules of that kit side by side in one process, moved by clicks.
add_gauge_test(cockpit_lights_test ${KIT_TESTS_DIR}/cockpit_lights_test.cpp)
add_dependencies(cockpit_lights_test gaugekit_cockpit)

# The cockpit kit as gaugekit makes it, every module in one process: each light against its condition.
add_gauge_test(cockpit_host_test ${KIT_TESTS_DIR}/cockpit_host_test.cpp)
target_include_directories(cockpit_host_test PRIVATE ${CMAKE_BINARY_DIR}/kits)
add_dependencies(cockpit_host_test gaugekit_cockpit kit_cockpit)
set_tests_properties(cockpit_host_test PROPERTIES
    ENVIRONMENT "${TEST_ENVIRONMENT};GAUGE_COCKPIT_FOLDER=Z:${GAUGE_DIST_DIR}/kits/cockpit")
