// file_record.cpp - the record's text: a comment that says what the file is, one line per file
// ("file", the digest, the name and any owners, split by tabs, which no name holds), then the
// blocks, each "[name]" and its lines; CR LF line ends, as Notepad shows them.
#include "folder/file_record.h"

#include "panel_text.h"
#include "platform/files.h"

namespace gaugekit {
namespace {

// Turns the record of a folder into text and back. ReadFolderRecord takes the text line by line,
// splits file lines with TabFields, checks each field and refuses the whole record at the first
// bad line; FolderRecordText writes the same form. File lines come first, and from the first
// "[name]" on every line belongs to a block. File names and owners are compared through
// SameFileName, so case does not tell two names apart.
constexpr size_t kMaxRecordBytes = 4 << 20;

const char kHeader[] = "; gaugekit.files - the files gaugekit wrote into this folder, each with the SHA-256 of its\r\n"
                       "; bytes. A later run replaces or removes only a file named here whose bytes are still those:\r\n"
                       "; every other file here is someone else's, and stays. Without this file every file here counts\r\n"
                       "; as someone else's.\r\n";

}  // namespace

// Gives one field more than there are tabs, empty ones included, so an empty line gives one empty
// field. A file line with one owner has three tabs and four fields, the owner being field 3.
std::vector<std::string> TabFields(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t', start)) {
        fields.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.emplace_back(line.substr(start));
    return fields;
}

namespace {

bool IsDigest(const std::string& text)
{
    // Sixty-four hex digits are the 32 bytes of a SHA-256. Capitals are refused.
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A name of the folder itself: no folder part, nothing a path could lead out with.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:\r\n") == std::string::npos;
}

}  // namespace

// The same comparison, ASCII case aside, as the names in a panel.cfg.
bool SameFileName(std::string_view a, std::string_view b) { return panel_config::SameName(a, b); }

bool HasOwner(const std::vector<std::string>& owners, std::string_view owner)
{
    for (const std::string& one : owners) {
        if (SameFileName(one, owner)) return true;
    }
    return false;
}

// The pointer leads into the record's own list, so adding or removing files can invalidate it.
RecordedFile* FindRecorded(FolderRecord* record, std::string_view name)
{
    for (RecordedFile& file : record->files) {
        if (SameFileName(file.name, name)) return &file;
    }
    return nullptr;
}

bool ReadFolderRecord(const std::string& folder, FolderRecord* record, bool* present, std::string* error)
{
    *record = FolderRecord();
    const std::string path = JoinPath(folder, kRecordFileName);
    *present = PathExists(path);
    // A missing record is a success with an empty result; the caller tells it from a present one
    // by the flag.
    if (!*present) return true;
    std::string text, why;
    if (!IsPlainFile(path)) {
        *error = path + ": not a plain file, so not gaugekit's record: remove it and run again";
        return false;
    }
    if (!ReadWholeFile(path, kMaxRecordBytes, &text, &why)) {
        *error = path + ": " + why;
        return false;
    }
    size_t number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The last line may lack its line end; it then runs to the end of the text, and the next
        // start lies past it and ends the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = path + ":" + std::to_string(number) + ": ";
        // Inside a block nothing is skipped or checked: empty lines and lines starting with ";"
        // are kept as they are, because they belong to whoever wrote the block.
        if (!record->blocks.empty()) {
            if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
                record->blocks.push_back({line.substr(1, line.size() - 2), {}});
            } else {
                record->blocks.back().lines.push_back(line);
            }
            continue;
        }
        if (line.empty() || line[0] == ';') continue;
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            record->blocks.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        std::vector<std::string> fields = TabFields(line);
        if (fields.size() < 3 || fields[0] != "file" || !IsDigest(fields[1]) || !IsPlainName(fields[2])) {
            *error = where + "not a line of gaugekit's record; remove the record, and every file here counts as "
                             "someone else's";
            return false;
        }
        // Two lines for one file would leave its digest in doubt. "A.gau" after "a.gau" counts as
        // the same name.
        if (FindRecorded(record, fields[2])) {
            *error = where + fields[2] + " is named twice";
            return false;
        }
        // Fields from the fourth on are owners; with just three fields the list is empty.
        record->files.push_back({fields[2], fields[1], std::vector<std::string>(fields.begin() + 3, fields.end())});
    }
    return true;
}

std::string FolderRecordText(const FolderRecord& record)
{
    std::string text = kHeader;
    for (const RecordedFile& file : record.files) {
        text += "file\t" + file.hash + "\t" + file.name;
        for (const std::string& owner : file.owners) text += "\t" + owner;
        text += "\r\n";
    }
    // The blocks must follow all the files, since the reader takes a file line after a block's
    // heading as part of that block.
    for (const RecordBlock& block : record.blocks) {
        text += "[" + block.name + "]\r\n";
        for (const std::string& line : block.lines) text += line + "\r\n";
    }
    return text;
}

}  // namespace gaugekit
