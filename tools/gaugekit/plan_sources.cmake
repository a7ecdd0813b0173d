# gaugekit-plan, the build's own native reading of a kit for the compile path (kit_plan_main.cpp):
# its sources, headers included so that a change to any of them builds it again, and its include
# folders. Included wherever the program is built.
set(GAUGEKIT_PLAN_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(GAUGEKIT_PLAN_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(GAUGEKIT_PLAN_SOURCES ${GAUGEKIT_PLAN_ROOT}/switch/wave_reader.cpp ${GAUGEKIT_PLAN_ROOT}/switch/wave_reader.h
    ${GAUGEKIT_PLAN_ROOT}/bench/panel_limits.h ${GAUGEKIT_PLAN_ROOT}/frame/contract/gauge_geometry.h
    ${GAUGEKIT_PLAN_ROOT}/frame/contract/kind_settings.h ${GAUGEKIT_PLAN_ROOT}/frame/contract/resource_ids.h
    ${GAUGEKIT_PLAN_DIR}/kit.h ${GAUGEKIT_PLAN_DIR}/kit_plan_main.cpp)
foreach(part files names kit_file layout image_base bmp art zip_writer kit_outputs kind_module)
    list(APPEND GAUGEKIT_PLAN_SOURCES ${GAUGEKIT_PLAN_DIR}/${part}.cpp ${GAUGEKIT_PLAN_DIR}/${part}.h)
endforeach()
set(GAUGEKIT_PLAN_INCLUDES ${GAUGEKIT_PLAN_DIR} ${GAUGEKIT_PLAN_ROOT}/switch ${GAUGEKIT_PLAN_ROOT}/bench
    ${GAUGEKIT_PLAN_ROOT}/frame/contract)
