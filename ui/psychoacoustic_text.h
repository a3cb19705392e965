// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows write a sound's psychoacoustic figures: one line for a header, and the rows of
// a tab-separated table for copied data.
#pragma once

#include "sim/psychoacoustics/figures.h"

#include <QString>

namespace tessary {

// "N 12.3 sone (76 phon)   S 1.42 acum   PR 9.1 dB, TNR 7.4 dB at 1867 Hz", marked when the
// sound's calibration is unknown.
QString figuresLine(const psychoacoustics::Figures& figures);

// One "name [unit]<tab>value" row per figure, each ending in a newline.
QString figuresTable(const psychoacoustics::Figures& figures);

// A loudness in sone as the windows write it: two decimals below 10, one above.
QString soneText(double sone);

}  // namespace tessary
