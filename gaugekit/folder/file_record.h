// file_record.h - what gaugekit wrote into a folder, kept in the folder itself (gaugekit.files):
// each file's name and the SHA-256 of the bytes it was given, so that a later run replaces or
// removes only a file named there whose bytes are still those. Every other file in the folder is
// someone else's. A file may name the runs it was written for ("owners": an install, by its kit and
// aircraft); a kit's own run (--out) names none. Other parts of gaugekit keep blocks of their own
// lines in the record (an install's edits of panel.cfg), which it carries as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gaugekit {

constexpr char kRecordFileName[] = "gaugekit.files";

struct RecordedFile {
    std::string name;
    std::string hash;                 // Sha256Hex of its bytes as written
    std::vector<std::string> owners;  // none for a kit's own folder
};

struct RecordBlock {
    std::string name;                // "[name]" in the file
    std::vector<std::string> lines;  // as written, without their line ends
};

struct FolderRecord {
    std::vector<RecordedFile> files;
    std::vector<RecordBlock> blocks;
};

// The record of `folder`. No record there is an empty one (`present` false). False, with `error`
// naming the file and the line, for a record that is not a plain file or cannot be read exactly:
// a run then changes nothing.
bool ReadFolderRecord(const std::string& folder, FolderRecord* record, bool* present, std::string* error);
// The record's text, as ReadFolderRecord reads it back.
std::string FolderRecordText(const FolderRecord& record);
// The recorded file of that name (file names compare without regard to ASCII case, as Windows
// compares them), or null.
RecordedFile* FindRecorded(FolderRecord* record, std::string_view name);
bool SameFileName(std::string_view a, std::string_view b);
// The fields of a record's line, split by tabs.
std::vector<std::string> TabFields(std::string_view line);
// Whether `owners` holds `owner` (compared as file names are).
bool HasOwner(const std::vector<std::string>& owners, std::string_view owner);

}  // namespace gaugekit
