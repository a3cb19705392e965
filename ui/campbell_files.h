// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the Campbell window saves: its picture and the run-up's sound, each to the path the user
// chose, whole or not at all (data/safe_write.h), so a failed write leaves an existing file as it
// was and says why.
#pragma once

#include <QSize>
#include <QString>

#include <string_view>

namespace tessary {

class CampbellDiagram;

inline constexpr QSize kCampbellPictureSize{1200, 800};

// An SVG file when the path ends in ".svg" (any case), else a PNG file. Raises
// tessary::WriteError when the file cannot be written.
void saveCampbellPicture(const CampbellDiagram& diagram, const QString& path, QSize size = kCampbellPictureSize);

// The run-up's sound as played (the WAV image the run-up command made). Raises
// tessary::WriteError when the file cannot be written.
void saveRunUpSound(std::string_view waveImage, const QString& path);

}  // namespace tessary
