// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252, the code page of the report files, to Unicode. Qt brings no decoder for it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tessary {

// The UTF-16 code unit of every Windows-1252 byte. Each character of the code page lies in the
// Basic Multilingual Plane, so one unit per byte suffices. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number, as Windows
// itself does, so that no byte is lost or turned into another.
extern const std::array<char16_t, 256> windows1252ToUnicode;

std::u16string decodeWindows1252(std::string_view text);

}  // namespace tessary
