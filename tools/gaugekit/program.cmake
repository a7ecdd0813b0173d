# gaugekit_core: every part of gaugekit but its main, for the programs and for the tests that link
# the parts. The parts' own files list their sources; headers are found from the gaugekit folder,
# the PE library, the switch (its wave reader) and the bench (its panel limits).
set(GAUGEKIT_CORE_SOURCES ${GAUGEKIT_FRONT_SOURCES} ${GAUGEKIT_MAKER_SOURCES} ${GAUGEKIT_RUN_SOURCES})
add_windows_library(gaugekit_core ${GAUGEKIT_CORE_SOURCES})
target_include_directories(gaugekit_core PUBLIC ${GAUGEKIT_DIR} ${CMAKE_SOURCE_DIR}/pe ${CMAKE_SOURCE_DIR}/switch
                                                ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/frame/contract)
target_include_directories(gaugekit_core SYSTEM PRIVATE ${STB_INCLUDE_DIR})  # stb_truetype, for the legends
target_compile_features(gaugekit_core PUBLIC cxx_std_20)

# The program, from gaugekit_core's sources and its main, twice: dist/gaugekit.exe for Windows XP
# and later (GAUGEKIT_WINDOWS, the target gaugekit_windows), and GAUGEKIT_NATIVE for this machine,
# which `make kit`, the example kit's build and the tests run (the target gaugekit_native).
# Unoptimised: a kit of 100 switches and lamps takes about a tenth of a second so (one of 100
# gauges whose pictures gaugekit draws, selectors, buttons and annunciators, about 4 s), and the
# build on two cores half the time it takes at -O1.
add_other_compiler_program(gaugekit_windows OUTPUT ${GAUGEKIT_WINDOWS} COMPILER ${GAUGE_XP_CXX}
    FLAGS ${GAUGE_XP_FLAGS} LINK_FLAGS ${GAUGE_XP_LINK_FLAGS} FROM gaugekit_core
    SOURCES ${GAUGEKIT_MAIN_SOURCE} LIBRARIES shell32)
add_other_compiler_program(gaugekit_native NATIVE OUTPUT ${GAUGEKIT_NATIVE} COMPILER ${GAUGE_NATIVE_CXX}
    FLAGS ${GAUGE_NATIVE_FLAGS} LINK_FLAGS ${GAUGE_NATIVE_LINK_FLAGS} FROM gaugekit_core
    SOURCES ${GAUGEKIT_MAIN_SOURCE})
