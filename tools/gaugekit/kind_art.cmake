# The pictures of the further kinds (kind_art.cpp): drawn on an integer canvas, their legends and
# labels set in the font the maker embeds, read by stb_truetype (compiled once, in a source of its own).
list(APPEND GAUGEKIT_FRONT_SOURCES ${GAUGEKIT_DIR}/kind_art.cpp ${GAUGEKIT_DIR}/draw_canvas.cpp
    ${GAUGEKIT_DIR}/font_face.cpp ${GAUGEKIT_DIR}/font_stb_truetype.cpp)
