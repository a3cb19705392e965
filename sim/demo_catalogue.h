// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The eleven demos: the operating point and control settings behind each catalogue row's
// caption.
#pragma once

#include "demo/catalogue.h"
#include "sim/control_settings.h"

#include <array>
#include <string_view>

namespace tessary::sim {

struct DemoDefinition {
    int number;
    std::string_view title;
    // What a listener hears in this demo, in one line of the report; "{mode}" stands for the
    // computed ovalising frequency.
    std::string_view listenFor;
    OperatingPoint point;
    // Turn off through a zero-voltage loop of half the stator's natural period.
    bool zeroVoltageLoop = false;
    // The stator with its yoke twice as thick.
    bool doubleYoke = false;
};

const std::array<DemoDefinition, kDemoCount>& demoCatalogue();

// Demo n, 1..demoCount.
const DemoDefinition& demoDefinition(int number);

}  // namespace tessary::sim
