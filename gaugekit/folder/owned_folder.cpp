// owned_folder.cpp - a folder's record against what stands in it.
#include "folder/owned_folder.h"

#include "folder/sha256.h"

namespace gaugekit {

// Open leaves these names out of names_, so Spellings never offers the record, the lock or the
// staging folder as a file that a run may replace or remove. The comparison takes no account of
// case.
bool IsGaugekitName(const std::string& name)
{
    return SameFileName(name, kRecordFileName) || SameFileName(name, kLockFileName) ||
           SameFileName(name, kStagingFolderName);
}

// The order matters: the lock comes before settling, which moves files about, and the record and
// the names are read after it, since settling may change both. The lock sits in a member, so it
// outlasts this call.
bool OwnedFolder::Open(const std::string& folder, bool make, std::vector<std::string>* notes, std::string* error)
{
    folder_ = folder;
    std::string why;
    if (make && !MakeDirectories(folder, &why)) {
        *error = folder + ": " + why;
        return false;
    }
    if (KindOf(folder) != FileKind::kDirectory) {
        *error = folder + ": no such folder";
        return false;
    }
    lock_ = std::make_unique<FolderLock>();
    if (!lock_->Take(folder, error) || !SettleFolder(folder, notes, error)) return false;
    bool present = false;
    if (!ReadFolderRecord(folder, &record_, &present, error)) return false;
    // Rendered again from the parsed record, not kept as the file's raw bytes, so that Prepare
    // compares two texts made by the same function. Without a record file it is empty.
    recordText_ = present ? FolderRecordText(record_) : std::string();
    std::vector<std::string> names;
    if (!ListDirectory(folder, &names, &why)) {
        *error = folder + ": " + why;
        return false;
    }
    names_.clear();
    for (const std::string& name : names) {
        if (!IsGaugekitName(name)) names_.push_back(name);
    }
    return true;
}

std::vector<std::string> OwnedFolder::Spellings(const std::string& name) const
{
    std::vector<std::string> spellings;
    for (const std::string& there : names_) {
        if (SameFileName(there, name)) spellings.push_back(there);
    }
    return spellings;
}

// False covers a missing file, a folder and a failed read alike, and the reason is dropped.
// StandingOf turns false into kAnother, so PlaceFile refuses to write over what it could not read.
// The limit handed on is 64 << 20, or 67108864 bytes.
bool OwnedFolder::Bytes(const std::string& name, std::string* bytes) const
{
    std::string why;
    const std::string path = JoinPath(folder_, name);
    return IsPlainFile(path) && ReadWholeFile(path, 64 << 20, bytes, &why);
}

OwnedFolder::Standing OwnedFolder::StandingOf(const std::string& spelt, const std::string& bytes,
                                              const std::string& owner) const
{
    std::string there;
    if (!Bytes(spelt, &there)) return Standing::kAnother;
    // Equal bytes are settled before the record is looked at, so a file holding the wanted bytes
    // is kSame even when nothing records it.
    if (there == bytes) return Standing::kSame;
    const RecordedFile* recorded = FindRecorded(const_cast<FolderRecord*>(&record_), spelt);
    if (!recorded) return Standing::kAnother;
    if (Sha256Hex(there) != recorded->hash) return Standing::kChanged;
    // With no owner named, an empty owner list counts as one's own. Release relies on this: it
    // empties the list first, then asks.
    if (owner.empty()) return recorded->owners.empty() ? Standing::kOwn : Standing::kOtherRun;
    if (!HasOwner(recorded->owners, owner)) return Standing::kOtherRun;
    return recorded->owners.size() == 1 ? Standing::kOwn : Standing::kShared;
}

std::string OwnedFolder::WhyKept(Standing standing)
{
    switch (standing) {
    case Standing::kChanged:
        return "changed since gaugekit wrote it";
    case Standing::kOtherRun:
        return "gaugekit wrote it for another kit or aircraft";
    case Standing::kAnother:
        return "gaugekit did not write it";
    default:
        return std::string();
    }
}

// Meant to run once for a change, as a second call would append the record again. A record left
// with neither files nor blocks takes its file away instead of writing an empty one.
bool OwnedFolder::Prepare(std::string* error)
{
    const std::string text = FolderRecordText(record_);
    const bool empty = record_.files.empty() && record_.blocks.empty();
    if (empty && !recordText_.empty()) {
        change.take.push_back(kRecordFileName);
    } else if (!empty && text != recordText_) {
        change.put.emplace_back(kRecordFileName, text);
    }
    if (change.put.empty() && change.take.empty()) return true;
    // Each file the switch moves away, checked before anything changes.
    std::vector<std::string> leaving = change.take;
    for (const KitFile& file : change.put) {
        if (PathExists(JoinPath(folder_, file.first))) leaving.push_back(file.first);
    }
    for (const std::string& name : leaving) {
        const std::string path = JoinPath(folder_, name);
        if (IsReadOnly(path)) {
            *error = path + ": read-only, so it is not changed; clear its read-only mark to let gaugekit change it";
            return false;
        }
        const std::string busy = InUseReason(path);
        if (!busy.empty()) {
            *error = path + ": in use by another program (" + busy +
                     "): close the simulator or the panel bench that has it open, and run gaugekit again";
            return false;
        }
    }
    return true;
}

}  // namespace gaugekit
