# The pictures of the further kinds (kind_art.cpp): drawn on an integer canvas, their legends and
# labels set in the font the maker embeds, read by stb_truetype (compiled once, in a source of its own).
list(APPEND GAUGEKIT_FRONT_SOURCES ${GAUGEKIT_DIR}/kind_art.cpp ${GAUGEKIT_DIR}/draw_canvas.cpp
    ${GAUGEKIT_DIR}/font_face.cpp ${GAUGEKIT_DIR}/font_stb_truetype.cpp)
# Optimised wherever gaugekit is built, the tests' library included: drawing is nearly all the time
# a kit of drawn gauges takes, and at -O0 a hundred of them took seconds. Integer maths only, so the
# pictures are the same at every level (module_maker_test and gaugekit_same_files_cockpit compare
# them with those of gaugekit-plan, whose drawing is optimised too).
set_source_files_properties(${GAUGEKIT_DIR}/kind_art.cpp ${GAUGEKIT_DIR}/draw_canvas.cpp ${GAUGEKIT_DIR}/font_face.cpp
    ${GAUGEKIT_DIR}/font_stb_truetype.cpp PROPERTIES COMPILE_OPTIONS -O2)
