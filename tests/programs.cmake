# programs.cmake - the tests' own programs for this machine, made by the builds of programs by
# another compiler (cmake/OtherCompilerBuild.cmake), which read this file as tests/CMakeLists.txt
# does: the import lister of the shipped programs' check, the writer of the zip that another zip
# reader unpacks, the writer of the own-art kit's fixture (run while the folder is configured), and
# the fuzzers of the readers of outside input (the fuzz build, where everything is compiled with the
# sanitizers).
set(TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
# The fuzzers' one way to hold a reader to its promises.
add_library(fuzz_require INTERFACE)
target_include_directories(fuzz_require INTERFACE ${TESTS_DIR}/support/fuzz)
add_other_compiler_program(list_imports FOR native SOURCES ${TESTS_DIR}/build/xp_imports/list_imports.cpp LIBRARIES pe_file)
add_other_compiler_program(kit_zip_writer FOR native SOURCES ${TESTS_DIR}/gaugekit/outputs/kit_zip_writer.cpp
                           LIBRARIES gaugekit_front)
add_other_compiler_program(own_art_fixture FOR configure SOURCES ${TESTS_DIR}/kit/own_art_fixture.cpp)
add_other_compiler_program(wave_reader_fuzzer FOR fuzz SOURCES ${TESTS_DIR}/wave/wave_reader_fuzzer.cpp
                           LIBRARIES wave_reader fuzz_require)
add_other_compiler_program(bitmap_reader_fuzzer FOR fuzz SOURCES ${TESTS_DIR}/gaugekit/art/bitmap_reader_fuzzer.cpp
                           LIBRARIES gaugekit_front fuzz_require)
add_other_compiler_program(kit_file_fuzzer FOR fuzz SOURCES ${TESTS_DIR}/gaugekit/kit/kit_file_fuzzer.cpp
                           LIBRARIES gaugekit_front fuzz_require)
