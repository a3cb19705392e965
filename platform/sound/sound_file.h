// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a sound file whole, within the limits of what the service plays.
#pragma once

#include "data/byte_source.h"

#include <optional>

namespace tessary::sound {

// Reads an open file whole when its start and size leave it within the sound limits
// (withinSoundLimits); nothing, without reading further, for a sound that would be refused.
// Throws InOutError and OutOfMemoryError as readWholeFile() does.
std::optional<WholeFile> readSoundFile(FileByteSource& file);

}  // namespace tessary::sound
