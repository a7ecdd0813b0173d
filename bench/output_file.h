// output_file.h - the file --render writes its picture to, claimed before any gauge starts: a path
// the bench cannot write is refused while nothing has run yet, and a file the run reads (its panel
// file, a module, the bench itself) is never written over, by whatever path it is named.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

struct InputFile {
    std::string role;  // "the panel file", "the module", ...
    std::string path;
};

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // a file that Claim made and Write never filled is removed again
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens `path` (UTF-8) for writing without changing what it holds. False, with `error`, when
    // it is one of `inputs`, a folder, or a file that cannot be written (in the platform's words).
    bool Claim(const std::string& path, const std::vector<InputFile>& inputs, std::string& error);
    // Replaces what the file holds with `bytes` and closes it. False, with `error`, when it cannot.
    bool Write(const std::vector<uint8_t>& bytes, std::string& error);
    // For a run ended from another thread while this one is stuck in a module: closes the file
    // and removes it if Claim made it, as the destructor would.
    void Abandon();

private:
    std::string path_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool created_ = false;
};
