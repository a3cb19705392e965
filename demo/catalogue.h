// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed catalogue of demos: which button, caption, data set and files belong to each. Plain
// constants without Qt, below both the program and the generator (sim/demo_catalogue.h gives
// each row's operating point).
#pragma once

#include <array>
#include <string_view>

namespace tessary {

struct DemoEntry {
    int number;                   // 1..11; also the data set's number
    std::string_view button;      // the main window's push button
    std::string_view caption;     // shown on the button, character for character
    std::string_view dataFile;    // read once at start-up
    std::string_view reportFile;  // read on every run of the demo
    std::string_view soundFile;   // read on every run of the demo
};

inline constexpr std::array<DemoEntry, 11> kDemoCatalogue{{
    {1, "Button1", "Demo 1 (n=3000 [rpm])", "demo1.mat", "demo1w.dat", "demo1.wav"},
    {2, "Button2", "Demo 2 (n=2000 [rpm])", "demo2.mat", "demo2w.dat", "demo2.wav"},
    {3, "Button3", "Demo 3 (n=1000 [rpm])", "demo3.mat", "demo3w.dat", "demo3.wav"},
    {4, "Button4", "Demo 4 (n=500 [rpm])", "demo4.mat", "demo4w.dat", "demo4.wav"},
    {5, "Button5", "Demo 5 (I-control, DI = 0.2A)", "demo5.mat", "demo5w.dat", "demo5.wav"},
    {6, "Button6", "Demo 6 (I-control, DI = 1A)", "demo6.mat", "demo6w.dat", "demo6.wav"},
    {7, "Button7", "Demo 7 (I-control, DI = 3 A)", "demo7.mat", "demo7w.dat", "demo7.wav"},
    {8, "Button8", "Demo 8 (U-con, f = 2,5 kHz)", "demo8.mat", "demo8w.dat", "demo8.wav"},
    {9, "Button9", "Demo 9 (single pulse, n = 3000 rpm)", "demo9.mat", "demo9w.dat", "demo9.wav"},
    {10, "Button10", "Demo 10 (zv loop, n=3000 rpm)", "demo10.mat", "demo10w.dat", "demo10.wav"},
    {11, "Button11", "Demo 11 (double stator yoke)", "demo11.mat", "demo11w.dat", "demo11.wav"},
}};

inline constexpr int kDemoCount = int(kDemoCatalogue.size());

// A demo's data set as the program holds it: time and three traces, one column per sample of
// the generator's recorded window.
inline constexpr int kDataSetRows = 4;
inline constexpr int kDataSetColumns = 8192;

struct ToneEntry {
    std::string_view button;
    std::string_view caption;
    std::string_view soundFile;
};
inline constexpr ToneEntry kReferenceTone{"Button12", "TV (440 [Hz])", "tv440.wav"};

struct StopEntry {
    std::string_view button;
    std::string_view caption;
};
inline constexpr StopEntry kStopButton{"BitBtn1", "Stop"};

// The entry of demo N; N must be 1..11.
constexpr const DemoEntry& demoEntry(int demoNumber)
{
    return kDemoCatalogue.at(static_cast<std::size_t>(demoNumber - 1));
}

}  // namespace tessary
