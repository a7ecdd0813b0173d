// owned_folder.h - a folder as a run of gaugekit finds it and changes it: locked against a second
// run, a stopped run's switch settled, its record read, what stands under each name told apart
// (nothing, gaugekit's own as written, changed since, someone else's), and the run's change made by
// one switch with the record as its last file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "folder/file_record.h"
#include "folder/folder_switch.h"
#include "platform/files.h"

namespace gaugekit {

class OwnedFolder {
public:
    // Makes the folder when missing (with `make`), takes its lock, settles what a stopped run left
    // there (saying so in `notes`), reads its record and its names.
    bool Open(const std::string& folder, bool make, std::vector<std::string>* notes, std::string* error);
    const std::string& Path() const { return folder_; }
    FolderRecord& Record() { return record_; }

    // The names in the folder that Windows takes for `name` (the same but for case), as spelt there.
    std::vector<std::string> Spellings(const std::string& name) const;
    // The bytes of the plain file of that name there; false for anything else.
    bool Bytes(const std::string& name, std::string* bytes) const;

    // What the file spelt `spelt` in the folder is to a run of `owner` ("" for a kit's own folder).
    enum class Standing {
        kSame,      // it holds these bytes already (whoever wrote it)
        kOwn,       // gaugekit wrote it for this owner alone, and it is as written
        kShared,    // gaugekit wrote it for this owner and others, and it is as written
        kChanged,   // gaugekit wrote it, and it was changed since
        kOtherRun,  // gaugekit wrote it for another owner (an install, or a kit's own run)
        kAnother,   // gaugekit never wrote it, or it is no plain file
    };
    Standing StandingOf(const std::string& spelt, const std::string& bytes, const std::string& owner) const;
    // Why a file of that standing is not replaced, for a message after its path.
    static std::string WhyKept(Standing standing);

    // The run's change; the record goes in as its last file when it differs from the one read.
    FolderChange change;
    // Adds the record to the change, and refuses, changing nothing, when a file the change
    // replaces or removes is in use or read-only (naming it). Then Switch makes the change.
    bool Prepare(std::string* error);
    bool Switch(std::string* error) { return change.put.empty() && change.take.empty() ? true : SwitchFolder(folder_, change, error); }
    bool Commit(std::string* error) { return Prepare(error) && Switch(error); }

private:
    std::string folder_;
    std::unique_ptr<FolderLock> lock_;
    FolderRecord record_;
    std::string recordText_;
    std::vector<std::string> names_;
};

// Whether a name is one of gaugekit's own in every folder it writes: its record, lock and staging.
bool IsGaugekitName(const std::string& name);

}  // namespace gaugekit
