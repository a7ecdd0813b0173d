# The kit front of gaugekit: its files, the kit file and its names, the layout and image bases, the
# builder's own art and the outputs beside the modules. The click is read by the switch's own wave reader.
list(APPEND GAUGEKIT_FRONT_SOURCES
    ${GAUGEKIT_DIR}/files.cpp ${GAUGEKIT_DIR}/names.cpp ${GAUGEKIT_DIR}/kit_file.cpp ${GAUGEKIT_DIR}/layout.cpp
    ${GAUGEKIT_DIR}/image_base.cpp ${GAUGEKIT_DIR}/kind_module.cpp)
list(APPEND GAUGEKIT_FRONT_SOURCES ${GAUGEKIT_DIR}/bmp.cpp ${GAUGEKIT_DIR}/art.cpp ${CMAKE_SOURCE_DIR}/switch/wave_reader.cpp)
list(APPEND GAUGEKIT_FRONT_SOURCES ${GAUGEKIT_DIR}/zip_writer.cpp ${GAUGEKIT_DIR}/kit_outputs.cpp
    ${GAUGEKIT_DIR}/compile_plan.cpp)
