// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the demo data sets at start-up, one per catalogue row.
#pragma once

#include "data/matrix.h"
#include "demo/catalogue.h"

#include <array>
#include <functional>
#include <memory>

namespace tessary {

// Data set N is at index N - 1. Shared with the windows that follow what the main window shows;
// after the loading nobody changes them.
using DemoDataSets = std::array<std::shared_ptr<const TMatrix>, kDemoCount>;

// Told the number of each demo before its data set is read, so a progress display can follow.
using LoadingProgress = std::function<void(int demoNumber)>;

// Creates data sets 1..kDemoCount as kDataSetRows x kDataSetColumns matrices and fills each from
// its catalogue row's data file in the working directory. Missing or unfitting files are silent. An error stops the
// loading; the later data sets are created with zeros, and then the error is rethrown for the
// error box.
void loadDemoDataSets(DemoDataSets& dataSets, const LoadingProgress& progress);

}  // namespace tessary
