// Loading the eleven demo data sets at start-up, with the progress window on screen.
#pragma once

#include "data/matrix.h"

#include <array>
#include <memory>

class TInitialize;

namespace tessary {

inline constexpr int DemoCount = 11;

// Data set N is at index N - 1.
using DemoDataSets = std::array<std::unique_ptr<TMatrix>, DemoCount>;

// Shows the progress window, creates data sets 1..11 as 4 x 8192 matrices and fills each from
// "demoN.mat" in the working directory, then hides the window. Missing or unfitting files are
// silent. An error stops the loading; the later data sets are created with zeros, the window is
// hidden, and then the error is rethrown for the error box.
void loadDemoDataSets(TInitialize& progress, DemoDataSets& dataSets);

}  // namespace tessary
