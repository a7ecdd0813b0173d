# Runs the resource generator into a scratch folder and compares what it writes, byte for byte, with
# the pictures and sounds committed in the kinds' resources/ and the programs' icon: both ways, so
# that no committed file is left that the generator no longer makes.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 ${PYTHON} -m tools.resgen ${WORK_DIR}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
    message(FATAL_ERROR "the generator failed")
endif()
file(GLOB_RECURSE made RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
file(GLOB committed RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/kinds/*/resources/*.bmp ${SOURCE_DIR}/kinds/*/resources/*.wav
     ${SOURCE_DIR}/cmake/programs/resources/*.ico)
list(SORT made)
list(SORT committed)
if(NOT made STREQUAL committed)
    message(FATAL_ERROR "the generator makes [${made}] but [${committed}] are committed")
endif()
foreach(file ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${file} ${SOURCE_DIR}/${file}
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${file} differs from what the generator makes; run python3 -m tools.resgen")
    endif()
    message(STATUS "${file}: reproduced")
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
