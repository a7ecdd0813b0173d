// render_kinds.cpp - writes the manual's pictures of the kinds a kit makes in each of their states:
// render_kinds COCKPIT_KIT_DIR OUTPUT_DIR (OUTPUT_DIR/kinds/ must exist).
#include <stdio.h>

#include "kind_pictures.h"
#include "png_file.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: render_kinds COCKPIT_KIT_DIR OUTPUT_DIR\n");
        return 2;
    }
    for (const KindPicture& picture : kKindPictures) {
        Canvas canvas;
        std::string error;
        const std::string module = std::string(argv[1]) + "/" + picture.gauge + ".gau";
        const std::string output = std::string(argv[2]) + "/" + picture.file;
        if (!RenderKindPicture(picture, module, canvas, &error)) {
            fprintf(stderr, "render_kinds: %s\n", error.c_str());
            return 1;
        }
        if (!WritePng(canvas, output)) {
            fprintf(stderr, "render_kinds: cannot write %s\n", output.c_str());
            return 1;
        }
        printf("%s: %s, %d x %d\n", picture.file, picture.gauge, canvas.Width(), canvas.Height());
    }
    return 0;
}
