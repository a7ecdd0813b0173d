# The readers of gaugekit's outside input under libFuzzer, built by the fuzz build with clang and the
# sanitizers like the wave walk's fuzzer (tests/programs.cmake): the bitmap reader and the kit file's
# reading. Each replays its seeds, then fuzzes for FUZZ_SECONDS; `make fuzz` runs each until
# FUZZ_RUNS executions, its corpus kept in the build folder.
set(GAUGEKIT_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(GAUGEKIT_FUZZ_RUNNERS ${CMAKE_SOURCE_DIR}/tests/modules/fuzz)

# gaugekit_fuzz_test(NAME MAX_LEN bytes SEEDS files or folders...): the CTest test NAME_fuzz of the
# fuzzer NAME_fuzzer and the target fuzz_NAME for the long run, both with the dictionary NAME.dict
# of the format's words.
function(gaugekit_fuzz_test name)
    cmake_parse_arguments(PARSE_ARGV 1 FUZZ "" "MAX_LEN" "SEEDS")
    set(fuzzer ${GAUGE_FUZZ_BUILD_DIR}/${name}_fuzzer)
    set(environment FUZZ_MAX_LEN=${FUZZ_MAX_LEN} FUZZ_DICT=${GAUGEKIT_FUZZ_DIR}/${name}.dict)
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
gaugekit_fuzz_test(bitmap_reader MAX_LEN 8192
    SEEDS ${GAUGEKIT_FUZZ_DIR}/bitmap_corpus ${CMAKE_SOURCE_DIR}/switch/resources/lever_up.bmp
          ${CMAKE_SOURCE_DIR}/switch/resources/background.bmp ${CMAKE_SOURCE_DIR}/lamp/resources/lit.bmp
          ${CMAKE_SOURCE_DIR}/lamp/resources/unlit.bmp)
# Kit files, read and laid out: the example kit and lines of every kind, good and bad.
gaugekit_fuzz_test(kit_file MAX_LEN 4096 SEEDS ${GAUGEKIT_FUZZ_DIR}/kit_corpus ${CMAKE_SOURCE_DIR}/kits/example.kit)
