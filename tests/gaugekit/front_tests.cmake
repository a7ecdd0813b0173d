# gaugekit's kit front: the kit file and its names, the layout and image bases, a builder's own art
# and the outputs beside the modules, each a GoogleTest program over gaugekit_core.
foreach(test files_test kit_text_test layout_test art_check_test outputs_test)
    add_gauge_test(${test} ${GAUGEKIT_TESTS_DIR}/${test}.cpp)
    target_link_libraries(${test} PRIVATE gaugekit_core)
    target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endforeach()

# A pipe given as the kit file, which a reader that opened it would wait on for ever.
set(GAUGEKIT_TEST_FIFO ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/pipe.kit)
if(NOT EXISTS ${GAUGEKIT_TEST_FIFO})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/gaugekit)
    execute_process(COMMAND mkfifo ${GAUGEKIT_TEST_FIFO} COMMAND_ERROR_IS_FATAL ANY)
endif()
set_tests_properties(kit_text_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};GAUGEKIT_TEST_FIFO=Z:${GAUGEKIT_TEST_FIFO}")

# A kit folder whose art leads out through links: a folder linked to one beside the kit's, and a
# picture linked to a file there.
set(GAUGEKIT_TEST_LINKS ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/links)
file(MAKE_DIRECTORY ${GAUGEKIT_TEST_LINKS}/kit/a ${GAUGEKIT_TEST_LINKS}/outside)
file(COPY ${CMAKE_SOURCE_DIR}/lamp/resources/lit.bmp DESTINATION ${GAUGEKIT_TEST_LINKS}/outside)
if(NOT IS_SYMLINK ${GAUGEKIT_TEST_LINKS}/kit/linked)
    file(CREATE_LINK ../outside ${GAUGEKIT_TEST_LINKS}/kit/linked SYMBOLIC)
endif()
if(NOT IS_SYMLINK ${GAUGEKIT_TEST_LINKS}/kit/a/lit.bmp)
    file(CREATE_LINK ../../outside/lit.bmp ${GAUGEKIT_TEST_LINKS}/kit/a/lit.bmp SYMBOLIC)
endif()
set_tests_properties(art_check_test PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT};GAUGEKIT_TEST_LINKS=Z:${GAUGEKIT_TEST_LINKS}")

# gaugekit-plan as the build runs it, natively, on kits of the test's own.
gauge_configure_program(gaugekit_plan_for_test gaugekit-plan)
add_test(NAME kit_plan_test COMMAND ${GAUGEKIT_TESTS_DIR}/kit_plan_test.sh ${gaugekit_plan_for_test} ${CMAKE_SOURCE_DIR}
                                    ${CMAKE_CURRENT_BINARY_DIR}/work/kit_plan_test)
set_tests_properties(kit_plan_test PROPERTIES TIMEOUT 60)

# The kit's zip unpacked by another zip reader, Python's own.
add_test(NAME kit_zip_test COMMAND ${PYTHON3} -B ${GAUGEKIT_TESTS_DIR}/kit_zip_test.py ${GAUGE_NATIVE_BUILD_DIR}/kit_zip_writer
                                   ${CMAKE_CURRENT_BINARY_DIR}/work/kit_zip_test)
set_tests_properties(kit_zip_test PROPERTIES TIMEOUT 60)
