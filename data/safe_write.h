// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program and the generator write a file: whole under its name or not at all.
// The bytes go to a new temporary file beside the target (created under a fresh name, never
// opened through one that exists, so a link planted there cannot redirect the write), are synced
// to the disk and then renamed over the target. On a failure the old file stays as it was and no
// temporary is left behind. Plain C++ over POSIX calls, no Qt.
#pragma once

#include "data/errors.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tessary {

// A write of ours that failed. The message names the file and the system's reason, in one wording
// for every file the program writes: Cannot write "/home/me/demo5.wav": No space left on device
class WriteError : public Error {
public:
    WriteError(const std::filesystem::path& path, int errorNumber);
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

// Writes files that belong together, all or nothing as far as the file system allows: every file
// is written and synced under its temporary name first, and only then are they renamed over their
// targets one after another. A failure before the renames removes the temporaries and leaves
// every old file untouched. Throws WriteError naming the file that failed.
void writeFilesSafely(std::span<const FileToWrite> files);

// The start of the temporary names for a target: ".<name>.part-" followed by six random letters
// and digits. A temporary under this pattern that an interrupted save left behind is removed when
// the next save of the same target starts.
std::string temporaryNamePrefix(const std::filesystem::path& target);

}  // namespace tessary
