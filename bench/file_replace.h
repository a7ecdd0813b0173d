// file_replace.h - a user's file replaced whole: the earlier bytes kept first as a numbered backup
// beside it (NAME.bak1, NAME.bak2, ...), the new bytes written under a temporary name in its own
// folder, flushed, and renamed over it in one step. Every name is made new, never through a file
// or link already there.
#pragma once

#include <string>

// The bytes of `path` (UTF-8), at most `limit` of them; false, with `error`, when it cannot be read.
bool ReadWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string& error);
// Replaces `path`, whose bytes are `before`, with `after`; `backup` is the file the earlier bytes
// were kept in. A file marked read-only is not replaced. False, with `error` naming the file and the system's reason, when any step fails:
// the file is then as it was, and nothing of the attempt is left beside it.
bool ReplaceWithBackup(const std::string& path, const std::string& before, const std::string& after,
                       std::string& backup, std::string& error);
