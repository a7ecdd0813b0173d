# gaugekit_core: every part of gaugekit but its main, for the program and for the tests that link
# the parts. The parts' own files list their sources; headers are found from the gaugekit folder,
# the PE library, the switch (its wave reader) and the bench (its panel limits).
set(GAUGEKIT_CORE_SOURCES ${GAUGEKIT_FRONT_SOURCES} ${GAUGEKIT_MAKER_SOURCES})
set(GAUGEKIT_INCLUDE_DIRS ${GAUGEKIT_DIR} ${CMAKE_SOURCE_DIR}/pe ${CMAKE_SOURCE_DIR}/switch ${CMAKE_SOURCE_DIR}/bench
                          ${CMAKE_SOURCE_DIR}/frame/contract)
if(GAUGEKIT_CORE_SOURCES)
    add_windows_library(gaugekit_core ${GAUGEKIT_CORE_SOURCES})
    target_include_directories(gaugekit_core PUBLIC ${GAUGEKIT_INCLUDE_DIRS})
    target_compile_features(gaugekit_core PUBLIC cxx_std_17)
else()
    # No part has sources yet: the tests may link it all the same.
    add_library(gaugekit_core INTERFACE)
    target_include_directories(gaugekit_core INTERFACE ${GAUGEKIT_INCLUDE_DIRS})
    target_compile_features(gaugekit_core INTERFACE cxx_std_17)
endif()
