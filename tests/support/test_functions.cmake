# The test functions and the environments the tests run in: add_wine_test, add_gauge_test,
# add_bench_test and capture_environment. Included by tests/CMakeLists.txt, so every folder of
# tests below it has them.
set(TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${TEST_HOME})

# Each Wine test runs in a prefix of its own, a copy of one prefix booted once per test run
# (scripts/wine/wine-test), so the tests run side by side: none sees another's server, registry or named
# objects. A test's copy stays until its next run, for a look after a failure.
set(TEST_WINE_DIR ${CMAKE_BINARY_DIR}/wine-prefixes)
set(TEST_WINE_TEMPLATE ${TEST_WINE_DIR}/template)
add_test(NAME wine_prefix_boot COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/wine-prefix boot ${TEST_WINE_TEMPLATE})
set_tests_properties(wine_prefix_boot PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "HOME=${TEST_HOME}" TIMEOUT 400)

set(TEST_ENVIRONMENT
    "HOME=${TEST_HOME}" "WINEDEBUG=-all"
    "GAUGE_DIST_DIR=Z:${GAUGE_DIST_DIR}" "GAUGE_VARIANT_DIR=Z:${GAUGE_VARIANT_DIR}"
    "TEST_WORK_DIR=Z:${CMAKE_CURRENT_BINARY_DIR}" "GAUGE_SOURCE_DIR=Z:${CMAKE_SOURCE_DIR}")

# The bench's tests: their HOME plays every click into ALSA's null device, and FAULTY, the module
# that faults on demand, lies in the fixtures folder.
set(PANELBENCH_TEST_HOME ${CMAKE_BINARY_DIR}/bench-test-home)
file(MAKE_DIRECTORY ${PANELBENCH_TEST_HOME})
file(WRITE ${PANELBENCH_TEST_HOME}/.asoundrc "pcm.!default { type null }\nctl.!default { type hw; card 0 }\n")
set(BENCH_ENVIRONMENT ${TEST_ENVIRONMENT})
list(FILTER BENCH_ENVIRONMENT EXCLUDE REGEX "^HOME=")
list(APPEND BENCH_ENVIRONMENT "HOME=${PANELBENCH_TEST_HOME}" "GAUGE_FIXTURE_DIR=Z:${CMAKE_BINARY_DIR}/fixtures")

# add_wine_test(NAME <name> [DISPLAY] [SECONDS <limit>] COMMAND <command> [args...]): a CTest test
# whose command runs in the test's own copy of the booted prefix, for at most <limit> seconds
# (default 600); with DISPLAY, in a virtual X display of its own. Its scratch folder (TEST_WORK_DIR)
# is its own too, whatever environment it is given later.
function(add_wine_test)
    cmake_parse_arguments(WT "DISPLAY" "NAME;SECONDS" "COMMAND" ${ARGN})
    if(NOT WT_SECONDS)
        set(WT_SECONDS 600)
    endif()
    set(display "")
    if(WT_DISPLAY)
        set(display --display)
    endif()
    add_test(NAME ${WT_NAME} COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/wine-test ${display} ${TEST_WINE_TEMPLATE}
                                     ${TEST_WINE_DIR}/${WT_NAME} ${WT_SECONDS} ${WT_COMMAND})
    math(EXPR ctest_limit "${WT_SECONDS} + 60")
    set(work ${CMAKE_CURRENT_BINARY_DIR}/work/${WT_NAME})
    file(MAKE_DIRECTORY ${work})
    set_tests_properties(${WT_NAME} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${TEST_ENVIRONMENT}"
                                               ENVIRONMENT_MODIFICATION "TEST_WORK_DIR=set:Z:${work}"
                                               TIMEOUT ${ctest_limit})
endfunction()

# add_gauge_test(NAME sources... [SHARDS <n>] [DISPLAY]): one test program, run under Wine as one CTest
# test of that name; with SHARDS, as <n> side by side (<name>_1of<n>, ...), each running its share of
# the cases; with DISPLAY, in a virtual X display of its own. GAUGE_TESTS_<name> lists the CTest tests.
function(add_gauge_test name)
    cmake_parse_arguments(GT "DISPLAY" "SHARDS" "" ${ARGN})
    set(display "")
    if(GT_DISPLAY)
        set(display DISPLAY)
    endif()
    add_windows_program(${name} ${GT_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE test_support GTest::gtest_main)
    add_dependencies(${name} ${TEST_MODULES})
    # Shuffled, with a new seed each run (the program prints it): no case may lean on another.
    set(run ${CMAKE_SOURCE_DIR}/scripts/wine/wine-run $<TARGET_FILE:${name}> --gtest_color=no --gtest_shuffle)
    if(NOT GT_SHARDS)
        add_wine_test(NAME ${name} ${display} COMMAND ${run})
        set(GAUGE_TESTS_${name} ${name} PARENT_SCOPE)
        return()
    endif()
    set(tests "")
    foreach(shard RANGE 1 ${GT_SHARDS})
        math(EXPR index "${shard} - 1")
        set(test ${name}_${shard}of${GT_SHARDS})
        add_wine_test(NAME ${test} ${display}
            COMMAND ${CMAKE_COMMAND} -E env GTEST_TOTAL_SHARDS=${GT_SHARDS} GTEST_SHARD_INDEX=${index} ${run})
        list(APPEND tests ${test})
    endforeach()
    set(GAUGE_TESTS_${name} ${tests} PARENT_SCOPE)
endfunction()

# add_bench_test(NAME sources... [SHARDS <n>] [DISPLAY]): a gauge test that links the bench's library and may
# start panelbench.exe on the shipped panels, the paired pair, FAULTY and STUCK (whose entry never
# returns), in the bench's environment.
function(add_bench_test name)
    add_gauge_test(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE panel_bench)
    add_dependencies(${name} panelbench FAULTY STUCK)
    if(GAUGE_BUILD_PAIRED)
        add_dependencies(${name} paired_modules)
    endif()
    set_tests_properties(${GAUGE_TESTS_${name}} PROPERTIES ENVIRONMENT "${BENCH_ENVIRONMENT}")
    set(GAUGE_TESTS_${name} ${GAUGE_TESTS_${name}} PARENT_SCOPE)
endfunction()

# The click as the sound device plays it. capture_environment(<test> <variable>): the test
# environment with a HOME of the test's own whose ALSA configuration writes all that is played into
# click.raw there (CAPTURE_FILE), so that tests running side by side never play into one file.
function(capture_environment test variable)
    set(home ${CMAKE_BINARY_DIR}/capture-home/${test})
    file(MAKE_DIRECTORY ${home})
    file(WRITE ${home}/.asoundrc
        "pcm.!default { type file; slave.pcm \"null\"; file \"${home}/click.raw\"; format \"raw\" }\n"
        "ctl.!default { type hw; card 0 }\n")
    set(environment ${TEST_ENVIRONMENT})
    list(FILTER environment EXCLUDE REGEX "^HOME=")
    list(APPEND environment "HOME=${home}" "CAPTURE_FILE=Z:${home}/click.raw")
    set(${variable} "${environment}" PARENT_SCOPE)
endfunction()
