# The kits of the further kinds under Wine: every module of the cockpit kit (as gaugekit makes it
# into the distribution folder) and of the tests' kit of every kind and option (as the compiler
# builds it, which module_maker_test finds byte for byte what gaugekit stamps): their records,
# images and resources, their controls' stored positions, the cockpit kit's whole panel in one
# host, and on the bench. Included by tests/CMakeLists.txt after gaugekit's tests, whose kit of
# every kind (KINDS_COMPILED_DIR, the target test_kit_kinds) they load.
set(KIND_KIT_ENVIRONMENT "GAUGE_KIT_FOLDER_cockpit=Z:${GAUGE_DIST_DIR}/kits/cockpit"
    "GAUGE_KIT_FOLDER_kinds=Z:${KINDS_COMPILED_DIR}")
foreach(test kit_kind_modules_test kit_kind_persistence_test)
    add_gauge_test(${test} ${KIT_TESTS_DIR}/${test}.cpp ${KIT_TESTS_DIR}/kit_modules.cpp ${KIT_TESTS_DIR}/kit_kinds.cpp)
    target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KIT_TESTS_DIR} ${CMAKE_BINARY_DIR}/kits)
    add_dependencies(${test} gaugekit_cockpit test_kit_kinds)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};${KIND_KIT_ENVIRONMENT}")
endforeach()
target_sources(kit_kind_modules_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/modules/resources/resource_reading.cpp)
target_include_directories(kit_kind_modules_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/modules/resources)
target_link_libraries(kit_kind_modules_test PRIVATE version)

# The cockpit kit on the bench, which starts once a case.
add_gauge_test(kit_cockpit_bench_test ${KIT_TESTS_DIR}/kit_cockpit_bench_test.cpp ${KIT_TESTS_DIR}/kit_modules.cpp
               ${KIT_TESTS_DIR}/kit_kinds.cpp)
target_include_directories(kit_cockpit_bench_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KIT_TESTS_DIR}
                           ${CMAKE_BINARY_DIR}/kits)
target_link_libraries(kit_cockpit_bench_test PRIVATE panel_bench)
add_dependencies(kit_cockpit_bench_test panelbench gaugekit_cockpit test_kit_kinds)
set_tests_properties(${GAUGE_TESTS_kit_cockpit_bench_test} PROPERTIES
    ENVIRONMENT "${BENCH_ENVIRONMENT};${KIT_TEST_ENVIRONMENT};${KIND_KIT_ENVIRONMENT}")

# The README's pictures of the further kinds against the renderer's drawing of the cockpit kit now.
add_gauge_test(kit_kind_pictures_test ${KIT_TESTS_DIR}/kit_kind_pictures_test.cpp ${KIT_TESTS_DIR}/kit_modules.cpp)
target_include_directories(kit_kind_pictures_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${KIT_TESTS_DIR}
                           ${CMAKE_BINARY_DIR}/kits)
target_link_libraries(kit_kind_pictures_test PRIVATE doc_pictures)
add_dependencies(kit_kind_pictures_test gaugekit_cockpit test_kit_kinds)
set_tests_properties(kit_kind_pictures_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};${KIND_KIT_ENVIRONMENT}")
