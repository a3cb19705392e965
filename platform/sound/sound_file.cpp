// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_file.h"

#include "wav_decoder.h"

#include <algorithm>
#include <vector>

namespace tessary::sound {

// Judges the size first, then a bounded piece of the start, so that only a file passing both is
// read whole.
std::optional<WholeFile> readSoundFile(FileByteSource& file)
{
    if (file.size() > kMaxSoundFileBytes)
        return std::nullopt;
    std::vector<char> head(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), kSoundHeadBytes)));
    // Cut to the count read, so a short read leaves no zero filler to be checked as sound data.
    head.resize(file.readAt(0, head));
    if (!withinSoundLimits({reinterpret_cast<const std::uint8_t*>(head.data()), head.size()}, file.size()))
        return std::nullopt;
    return readWholeFile(file, kMaxSoundFileBytes);
}

}  // namespace tessary::sound
