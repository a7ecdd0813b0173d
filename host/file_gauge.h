// file_gauge.h - a module's gauges read from its file as data, as the host would find them, without
// loading the module: nothing of it is mapped to run and none of its code runs. Its records hold
// addresses at the module's preferred base; each is translated through the section table, and each
// record must lie whole inside one section of the image before it is read. The pictures come from
// the file's resources, read by the PE library.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "module_bitmap.h"
#include "pe_file.h"

// One icon of a gauge's background list: the base of its pictures and how many it has.
struct FileIcon {
    uint32_t element = 0;  // the icon's address at the preferred base
    uint32_t firstBitmap = 0;
    uint32_t pictureCount = 0;
};

// One gauge of a module's file: its name, its background and its icons, each picture checked to be
// one the host can draw.
class FileGauge {
public:
    const std::string& Name() const { return name_; }
    uint32_t Header() const { return header_; }  // at the preferred base
    uint32_t BackgroundElement() const { return background_; }
    uint32_t BackgroundBitmap() const { return backgroundBitmap_; }
    const std::vector<FileIcon>& Icons() const { return icons_; }
    int Width() const { return layers_.empty() ? 0 : layers_[0]->bitmap.Width(); }
    int Height() const { return layers_.empty() ? 0 : layers_[0]->bitmap.Height(); }
    // Every picture the records name, the background's first, then each icon's in order.
    struct Picture {
        uint32_t bitmap;
        int width, height;
    };
    std::vector<Picture> Pictures() const;
    // Draws the gauge as the host draws it before its first value call: the background, then each
    // icon's picture 0, index 0 left undrawn, at (x, y) of the canvas, each pixel `scale` x `scale`.
    void Draw(Canvas& canvas, int x, int y, int scale) const;

private:
    friend class FileModule;
    struct Layer {
        uint32_t id = 0;
        std::string data;  // the resource's bytes, which `bitmap` reads in place
        ModuleBitmap bitmap;
        bool drawn = false;  // the background, or an icon's picture 0
    };
    std::string name_;
    uint32_t header_ = 0, background_ = 0, backgroundBitmap_ = 0;
    std::vector<FileIcon> icons_;
    std::vector<std::unique_ptr<Layer>> layers_;  // the background's bitmap, then each icon's pictures
};

// The gauges a module's file lists in its Linkage export.
class FileModule {
public:
    // Reads the module's records and pictures from `image`. False, with `error` naming the record,
    // its address and what is wrong, at the first that cannot be read as the host reads it.
    bool Read(const pe::File& image, std::string& error);

    const std::vector<FileGauge>& Gauges() const { return gauges_; }
    // The gauge of that name (the first of the module when `name` is empty); null when none.
    const FileGauge* Gauge(const std::string& name) const;
    uint32_t ImageBase() const { return imageBase_; }

private:
    std::vector<FileGauge> gauges_;
    uint32_t imageBase_ = 0;
};
