// path_text.h - Windows paths as UTF-8 text: made whole, split into folder and file name.
#pragma once

#include <string>

// `path` made a full path from the current folder, as the platform resolves it ("..", "/" and a
// relative path included); `path` itself when the platform cannot.
std::string FullPath(const std::string& path);
// The folder part of a path, without its last separator; "." for a bare file name.
std::string FolderOf(const std::string& path);
// The part after the last separator.
std::string FileNameOf(const std::string& path);
