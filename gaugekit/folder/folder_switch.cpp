// folder_switch.cpp - the staging folder, its journal, and the switch completed or undone.
#include "folder/folder_switch.h"

#include "platform/files.h"

namespace gaugekit {
namespace {

// Replaces and removes a set of files in a folder so that a run stopped midway can be completed or
// undone. SwitchFolder stages the new files in new/, writes a journal of what is to happen, and
// then lets Settle move files; SettleFolder picks up a staging folder left by an earlier run and
// goes through the same Settle. No file of the folder is moved before the journal stands, and
// progress is not recorded anywhere but in where the files lie. SettleFolder has to come before
// SwitchFolder, which refuses a folder that still has a staging folder.
const char kJournal[] = "journal";
const char kJournalNew[] = "journal.new";
const char kNewFolder[] = "new";
const char kOldFolder[] = "old";

// One journal line: put brings in a new file, replacing any of that name; otherwise the file is
// taken away.
struct Entry {
    bool put = false;
    std::string name;
};

std::string Staging(const std::string& folder) { return JoinPath(folder, kStagingFolderName); }
std::string Inside(const std::string& folder, const char* part, const std::string& name)
{
    return JoinPath(JoinPath(Staging(folder), part), name);
}

std::string JournalText(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& entry : entries) text += std::string(entry.put ? "put\t" : "take\t") + entry.name + "\r\n";
    return text;
}

// Strict, because files are moved on its word: each line must end in CR LF, so a text cut short is
// refused, and a name may not hold a folder part. "put\tA.gau\r\n" gives a put of A.gau. Empty
// text is a valid journal with no entries.
bool ParseJournal(const std::string& text, std::vector<Entry>* entries)
{
    entries->clear();
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return false;
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        Entry entry{line.substr(0, tab) == "put", line.substr(tab + 1)};
        if ((!entry.put && line.substr(0, tab) != "take") || entry.name.empty() || entry.name == "." ||
            entry.name == ".." || entry.name.find_first_of("/\\:") != std::string::npos)
            return false;
        entries->push_back(entry);
    }
    return true;
}

// Moves what each entry replaces or removes into old/, then each new file into its place. Every
// step looks at what stands where first, so that it completes a switch stopped anywhere.
bool Forward(const std::string& folder, const std::vector<Entry>& entries, std::string* error)
{
    // Two passes clear the way, first for the files taken away and then for those replaced.
    for (const bool puts : {false, true}) {
        for (const Entry& entry : entries) {
            if (entry.put != puts) continue;
            const std::string target = JoinPath(folder, entry.name), old = Inside(folder, kOldFolder, entry.name);
            // Once the file has left new/, the target is the new file itself; without this test a
            // repeated run would move it into old/ as if it were the earlier one.
            if (entry.put && !PathExists(Inside(folder, kNewFolder, entry.name))) continue;  // in place already
            // A file already in old/ is the earlier one from the stopped run and must not be
            // displaced.
            if (PathExists(target) && !PathExists(old) && !MoveToFreeName(target, old, error)) {
                *error = target + ": " + *error;
                return false;
            }
        }
    }
    // Starts only when every earlier file is out of the way. If a run stopped with A.gau in both
    // old/ and new/, the first loop finds no target to move and this one brings the new file in.
    for (const Entry& entry : entries) {
        const std::string target = JoinPath(folder, entry.name), made = Inside(folder, kNewFolder, entry.name);
        if (entry.put && PathExists(made) && !MoveToFreeName(made, target, error)) {
            *error = target + ": " + *error;
            return false;
        }
    }
    return true;
}

// Puts every new file back into new/ and every earlier one back into its place.
bool Back(const std::string& folder, const std::vector<Entry>& entries, std::string* error)
{
    // A target counts as the new file only when new/ no longer holds it. These go back first, to
    // free the names the earlier files need.
    for (const Entry& entry : entries) {
        const std::string target = JoinPath(folder, entry.name), made = Inside(folder, kNewFolder, entry.name);
        if (entry.put && !PathExists(made) && PathExists(target) && !MoveToFreeName(target, made, error)) {
            *error = target + ": " + *error;
            return false;
        }
    }
    for (const Entry& entry : entries) {
        const std::string target = JoinPath(folder, entry.name), old = Inside(folder, kOldFolder, entry.name);
        if (PathExists(old) && !PathExists(target) && !MoveToFreeName(old, target, error)) {
            *error = target + ": " + *error;
            return false;
        }
    }
    return true;
}

// The journal gone first: a staging folder without one is only removed, whatever it still holds.
bool RemoveStaging(const std::string& folder, std::string* error)
{
    // The order guards against a stop in between: were the journal still there with new/ half
    // removed, the next run would take the missing files as already in place. The sync makes the
    // journal's removal last before the rest goes.
    const std::string staging = Staging(folder);
    std::string why;
    if (!RemoveFile(JoinPath(staging, kJournal), &why) || !SyncFolder(staging, &why) || !RemoveTree(staging, &why) ||
        !SyncFolder(folder, &why)) {
        *error = staging + ": " + why;
        return false;
    }
    return true;
}

// The switch of a journal, forward, or back where forward fails; `error` says why forward failed.
bool Settle(const std::string& folder, const std::vector<Entry>& entries, bool* forward, std::string* error)
{
    *forward = Forward(folder, entries, error);
    // The result tells whether the folder is settled, not which way: true with `forward` false
    // means the earlier files are back and `error` still holds the reason.
    if (*forward) return RemoveStaging(folder, error);
    std::string why;
    if (!Back(folder, entries, &why)) {
        *error += "; and what was switched could not be put back either (" + why + "): run gaugekit again";
        return false;
    }
    // The comma expression adds the reason and yields false.
    return RemoveStaging(folder, &why) || (*error += "; " + why, false);
}

}  // namespace

bool SettleFolder(const std::string& folder, std::vector<std::string>* notes, std::string* error)
{
    const std::string staging = Staging(folder);
    if (!PathExists(staging)) return true;
    // The real path is compared so that a link to another folder is not emptied or used as
    // staging.
    if (KindOf(staging) != FileKind::kDirectory || IsPlainFile(staging) || RealPath(staging) != JoinPath(RealPath(folder), kStagingFolderName)) {
        *error = staging + ": not a folder gaugekit made (a link or a file of that name): remove it and run again";
        return false;
    }
    const std::string journal = JoinPath(staging, kJournal);
    // Without a journal, either no move had begun or the switch was already settled, so nothing in
    // the staging folder is needed any more.
    if (!PathExists(journal)) {
        std::string why;
        if (!RemoveTree(staging, &why)) {
            *error = staging + ": " + why;
            return false;
        }
        notes->push_back(folder + ": removed the files of a run that was stopped before it put them in");
        return true;
    }
    std::string text, why;
    std::vector<Entry> entries;
    // An unreadable journal does not say which files were moved, so nothing is touched, the
    // staging folder included.
    if (!IsPlainFile(journal) || !ReadWholeFile(journal, 1 << 20, &text, &why) || !ParseJournal(text, &entries)) {
        *error = journal + ": not a journal gaugekit wrote" + (why.empty() ? "" : " (" + why + ")") +
                 ": the folder is left as it is";
        return false;
    }
    bool forward = false;
    if (!Settle(folder, entries, &forward, error)) return false;
    notes->push_back(folder + (forward ? ": completed the switch of the files of a run that was stopped in it"
                                       : ": put back the files of a run that was stopped as it switched them (" +
                                             *error + ")"));
    // Files put back count as success here; the reason has gone into the note, so the error must
    // not stay set.
    error->clear();
    return true;
}

bool SwitchFolder(const std::string& folder, const FolderChange& change, std::string* error)
{
    const std::string staging = Staging(folder);
    if (PathExists(staging)) {
        *error = staging + ": is there already";
        return false;
    }
    std::string why;
    if (!MakeDirectories(staging, &why) || !MakeDirectories(JoinPath(staging, kNewFolder), &why) ||
        !MakeDirectories(JoinPath(staging, kOldFolder), &why)) {
        *error = staging + ": " + why;
        // A string of its own, so that a failed clean-up does not overwrite the cause reported
        // above.
        std::string ignored;
        RemoveTree(staging, &ignored);
        return false;
    }
    std::vector<Entry> entries;
    for (const std::string& name : change.take) entries.push_back({false, name});
    for (const KitFile& file : change.put) {
        if (!CreateNewFile(Inside(folder, kNewFolder, file.first), file.second, &why)) {
            // Named as the file it was to become: a staged name means nothing to the user.
            *error = JoinPath(folder, file.first) + ": " + why;
            std::string ignored;
            RemoveTree(staging, &ignored);
            return false;
        }
        entries.push_back({true, file.first});
    }
    const std::string journal = JoinPath(staging, kJournal), journalNew = JoinPath(staging, kJournalNew);
    // The rename is the point of no return. The staged files are synced first, and the journal is
    // written in full under another name, so a journal found under its real name is complete. A
    // stop before the rename leaves none, and the next SettleFolder just removes the staging
    // folder.
    if (!SyncFolder(JoinPath(staging, kNewFolder), &why) || !CreateNewFile(journalNew, JournalText(entries), &why) ||
        !SyncFolder(staging, &why) || !MoveToFreeName(journalNew, journal, &why) || !SyncFolder(staging, &why)) {
        *error = staging + ": " + why;
        std::string ignored;
        RemoveTree(staging, &ignored);
        return false;
    }
    bool forward = false;
    // Files put back are a failure here, unlike in SettleFolder: the change asked for was not
    // made, and `error` says why.
    return Settle(folder, entries, &forward, error) && forward;
}

}  // namespace gaugekit
