# The readers of gaugekit's outside input under libFuzzer, built natively with clang and the
# sanitizers like the wave walk's fuzzer (tests/modules): the bitmap reader and the kit file's
# reading. Each replays its seeds, then fuzzes for FUZZ_SECONDS; `make fuzz` runs each until
# FUZZ_RUNS executions, its corpus kept in the build folder.
find_program(FUZZ_CXX NAMES clang++-14 clang++ REQUIRED)
set(GAUGEKIT_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(GAUGEKIT_FUZZ_RUNNERS ${CMAKE_SOURCE_DIR}/tests/modules/fuzz)
set(GAUGEKIT_FUZZ_INCLUDES -I${GAUGEKIT_PLAN_DIR} -I${CMAKE_SOURCE_DIR}/bench -I${CMAKE_SOURCE_DIR}/frame/contract)

# gaugekit_fuzzer(NAME PARTS parts... MAX_LEN bytes SEEDS files or folders...): the fuzzer NAME_fuzzer
# from its own source and gaugekit's parts (sources beside their headers), the CTest test NAME_fuzz
# and the target fuzz_NAME for the long run, both with the dictionary NAME.dict of the format's words.
function(gaugekit_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 FUZZ "" "MAX_LEN" "PARTS;SEEDS")
    set(fuzzer ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/native/${name}_fuzzer)
    set(environment FUZZ_MAX_LEN=${FUZZ_MAX_LEN} FUZZ_DICT=${GAUGEKIT_FUZZ_DIR}/${name}.dict)
    set(sources ${GAUGEKIT_FUZZ_DIR}/${name}_fuzzer.cpp)
    set(depends ${sources})
    foreach(part ${FUZZ_PARTS})
        list(APPEND sources ${GAUGEKIT_PLAN_DIR}/${part}.cpp)
        list(APPEND depends ${GAUGEKIT_PLAN_DIR}/${part}.cpp ${GAUGEKIT_PLAN_DIR}/${part}.h)
    endforeach()
    add_custom_command(OUTPUT ${fuzzer}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/native
        COMMAND ${FUZZ_CXX} -std=c++20 -O1 -g -Wall -Wextra -Werror
                -fsanitize=fuzzer,address,undefined,unsigned-integer-overflow -fno-sanitize-recover=all
                -fsanitize-ignorelist=${GAUGEKIT_FUZZ_DIR}/library_wraparound.ignore
                ${GAUGEKIT_FUZZ_INCLUDES} ${sources} -o ${fuzzer}
        DEPENDS ${depends} ${GAUGEKIT_FUZZ_DIR}/library_wraparound.ignore ${GAUGEKIT_PLAN_DIR}/kit.h
                ${CMAKE_SOURCE_DIR}/bench/panel_limits.h ${CMAKE_SOURCE_DIR}/frame/contract/gauge_geometry.h
        COMMENT "Building the native ${name} fuzzer" VERBATIM)
    add_custom_target(${name}_fuzzer ALL DEPENDS ${fuzzer})
    add_test(NAME ${name}_fuzz
        COMMAND ${GAUGEKIT_FUZZ_RUNNERS}/run-fuzzer ${fuzzer} ${CMAKE_CURRENT_BINARY_DIR}/gaugekit/fuzz/${name}
                ${FUZZ_SECONDS} ${FUZZ_SEEDS})
    set_tests_properties(${name}_fuzz PROPERTIES TIMEOUT 300 ENVIRONMENT "${environment}")
    add_custom_target(fuzz_${name}
        COMMAND ${CMAKE_COMMAND} -E env ${environment}
                ${GAUGEKIT_FUZZ_RUNNERS}/fuzz-until ${fuzzer} ${CMAKE_BINARY_DIR}/fuzz/${name} ${FUZZ_SEEDS}
        USES_TERMINAL VERBATIM)
    add_dependencies(fuzz_${name} ${name}_fuzzer)
endfunction()

# Pictures: the delivered ones and edge cases of each form the reader takes or refuses; room for a
# switch's picture of 256 colours (6398 bytes) and more.
gaugekit_fuzzer(bitmap_reader PARTS bmp MAX_LEN 8192
    SEEDS ${GAUGEKIT_FUZZ_DIR}/bitmap_corpus ${CMAKE_SOURCE_DIR}/switch/resources/lever_up.bmp
          ${CMAKE_SOURCE_DIR}/switch/resources/background.bmp ${CMAKE_SOURCE_DIR}/lamp/resources/lit.bmp
          ${CMAKE_SOURCE_DIR}/lamp/resources/unlit.bmp)
# Kit files, read and laid out: the example kit and lines of every kind, good and bad.
gaugekit_fuzzer(kit_file PARTS kit_file names layout files MAX_LEN 4096
    SEEDS ${GAUGEKIT_FUZZ_DIR}/kit_corpus ${CMAKE_SOURCE_DIR}/kits/example.kit)
