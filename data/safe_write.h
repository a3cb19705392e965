// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program and the generator write a file: whole under its name or not at all.
// The bytes go to a new temporary file beside the target (created under a fresh name, never
// opened through one that exists, so a link planted there cannot redirect the write), are synced
// to the disk and then renamed over the target. On a failure the old file stays as it was and no
// temporary is left behind. Plain C++ over POSIX calls, no Qt.
#pragma once

#include "data/errors.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tessary {

// A write of ours that failed. The message names the file and the system's reason, in one wording
// for every file the program writes: Cannot write "/home/me/demo5.wav": No space left on device
class WriteError : public Error {
public:
    WriteError(const std::filesystem::path& path, int errorNumber);
    // The same with what the failure left behind, after the reason: "; ..."
    WriteError(const std::filesystem::path& path, int errorNumber, const std::string& aftermath);
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

// Writes the bytes to the file at path, replacing whatever is there (a link at the path is
// replaced, not followed). Throws WriteError.
void writeFileSafely(const std::filesystem::path& path, std::string_view bytes);

struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
};

// How a finished temporary takes its target's name: rename(2), or a stand-in that fails on purpose.
// Returns 0, or -1 with errno set.
using RenameFile = std::function<int(const char* from, const char* to)>;

// Writes files that belong together, all or nothing as far as the file system allows: every file
// is written and synced under its temporary name first, and only then are they renamed over their
// targets one after another. A failure before the renames removes the temporaries and leaves
// every old file untouched. Until the last rename has succeeded, each old file is also kept under
// a second name (a hard link), so that a rename failing part-way puts the ones already renamed
// back; where that cannot be done (a file system without hard links, a second failure), the
// message names the files that are new. Throws WriteError naming the file that failed.
void writeFilesSafely(std::span<const FileToWrite> files, const RenameFile& renameFile = ::rename);

// The start of the temporary names for a target: ".<name>.part-" followed by six random letters
// and digits. The new bytes and the old file's second name both go under this pattern; what an
// interrupted save left behind under it is removed when the next save of the same target starts.
std::string temporaryNamePrefix(const std::filesystem::path& target);

}  // namespace tessary
