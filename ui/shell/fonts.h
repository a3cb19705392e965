// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the windows are designed with, mapped to faces a Linux desktop has.
#pragma once

namespace tessary {

// "Times New Roman" -> Liberation Serif and "Arial" -> Liberation Sans (metric compatible),
// "MS Sans Serif" -> the desktop's sans, "BernhardMod BT" -> Linux Libertine Display.
// Call once, after the application object exists and before any window is created.
void installFontSubstitutions();

}  // namespace tessary
