# Runs `panelbench --list` on each delivered module, and on MULTI, the tests' gauge of several icons
# and click areas (from FIXTURE_DIR), under Wine and compares what it prints with the checked-in
# text in tests/bench/expected/. When the records change on purpose, the text printed here is
# in WORK_DIR: look at the difference, then copy it over the expected file.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failed "")
foreach(path ${DIST_DIR}/TAVR_TOGGLE ${DIST_DIR}/TAVR_BULB ${FIXTURE_DIR}/MULTI)
    get_filename_component(module ${path} NAME)
    execute_process(COMMAND ${WINE_RUN} ${BENCH} --list Z:${path}.gau
                    OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE result)
    string(REPLACE "\r\n" "\n" text "${text}")
    file(WRITE ${WORK_DIR}/${module}.list "${text}")
    file(READ ${EXPECTED_DIR}/${module}.list expected)
    if(NOT result EQUAL 0)
        list(APPEND failed "${module}: panelbench --list ended with ${result}: ${errors}")
    elseif(NOT text STREQUAL expected)
        execute_process(COMMAND diff -u ${EXPECTED_DIR}/${module}.list ${WORK_DIR}/${module}.list)
        list(APPEND failed "${module}: the listing differs from ${EXPECTED_DIR}/${module}.list (diff above)")
    else()
        message(STATUS "${module}: the listing is as expected")
    endif()
endforeach()
if(failed)
    list(JOIN failed "\n  " text)
    message(FATAL_ERROR "panelbench --list:\n  ${text}")
endif()
