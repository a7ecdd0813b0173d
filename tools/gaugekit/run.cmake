# The whole kit run and the console, parts of gaugekit_core, and the program's main. The run calls
# every other part: until all of them are there, it stays out of the build.
foreach(part files.h names.h kit_file.h layout.h image_base.h art.h kit_outputs.h module_maker.h templates.h)
    if(NOT EXISTS ${GAUGEKIT_DIR}/${part})
        return()
    endif()
endforeach()
set(GAUGEKIT_RUN_SOURCES ${GAUGEKIT_DIR}/make_kit.cpp ${GAUGEKIT_DIR}/console.cpp)
set(GAUGEKIT_MAIN_SOURCE ${GAUGEKIT_DIR}/gaugekit.cpp)
