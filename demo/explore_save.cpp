// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore_save.h"

#include "data/safe_write.h"

#include <system_error>

namespace tessary {

std::vector<std::filesystem::path> demoFilesFor(const std::filesystem::path& chosen)
{
    // The three names come from the stem, whatever extension was typed: "other.wav" must not
    // give "other.wav.wav" and "other.wavw.dat".
    std::filesystem::path stem = chosen;
    stem.replace_extension();
    const std::string base = stem.string();
    return {base + ".mat", base + "w.dat", base + ".wav"};
}

bool saveDemoFiles(const std::filesystem::path& chosen, const sim::DemoFileContents& files,
                   const ReplaceQuestion& mayReplace)
{
    const std::vector<std::filesystem::path> paths = demoFilesFor(chosen);
    std::vector<std::filesystem::path> existing;
    for (const std::filesystem::path& path : paths) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
            existing.push_back(path);
    }
    if (!existing.empty() && !mayReplace(existing))
        return false;
    const FileToWrite set[] = {{paths[0], files.matrix}, {paths[1], files.report}, {paths[2], files.sound}};
    writeFilesSafely(set);
    return true;
}

}  // namespace tessary
