# The whole kit run and the console, parts of gaugekit_core, and the program's main.
set(GAUGEKIT_RUN_SOURCES ${GAUGEKIT_DIR}/make_kit.cpp ${GAUGEKIT_DIR}/module_orders.cpp ${GAUGEKIT_DIR}/console.cpp)
set(GAUGEKIT_MAIN_SOURCE ${GAUGEKIT_DIR}/gaugekit.cpp)
