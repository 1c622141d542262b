#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

// The file-system calls that differ between operating systems; this header is
// the same everywhere, platform_files_posix.cpp holds the Linux half.

// Replaces the whole content of a file without ever leaving a partial one:
// the bytes go to a new file in the same directory, which is flushed to disk
// and then renamed over the old one. A symbolic link is followed to the file
// it names, and that file is replaced (the link stays). On failure at any step
// the new file is removed, the old one keeps every byte, and false is returned.
// Only a regular file, or a missing one, is replaced.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// Whether this process may create files in the directory.
bool DirectoryIsWritable(const std::filesystem::path& directory);

// Creates the directory and any missing parents, private to the user (as the
// desktop's configuration directories are). True when it exists afterwards.
bool CreatePrivateDirectories(const std::filesystem::path& directory);

// For tests only: runs just before the rename that makes a replacement
// visible, so a test can end the process there. Empty by default.
void SetBeforeReplaceHook(std::function<void()> hook);
