// render_gauges.cpp - writes the README's pictures of the gauges: render_gauges MODULE_DIR OUTPUT_DIR
#include <stdio.h>

#include "doc_pictures.h"
#include "png_file.h"

// Renders each entry of kDocPictures from its gauge module and writes it as a PNG, stopping at the
// first failure with status 1, so pictures already written stay on disk.
int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: render_gauges MODULE_DIR OUTPUT_DIR\n");
        return 2;
    }
    for (const DocPicture& picture : kDocPictures) {
        // Declared inside the loop so no pixels or error text carry over between pictures.
        Canvas canvas;
        std::string error;
        // MODULE_DIR "out" and gauge "a" give "out/a.gau".
        std::string module = std::string(argv[1]) + "/" + picture.gauge + ".gau";
        std::string output = std::string(argv[2]) + "/" + picture.file;
        if (!RenderDocPicture(picture, module, canvas, &error)) {
            fprintf(stderr, "render_gauges: %s\n", error.c_str());
            return 1;
        }
        if (!WritePng(canvas, output)) {
            fprintf(stderr, "render_gauges: cannot write %s\n", output.c_str());
            return 1;
        }
        printf("%s: %s at %g, %d x %d\n", picture.file, picture.gauge, picture.value, canvas.Width(), canvas.Height());
    }
    return 0;
}
