// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for the audio threads in a test.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tessary::sound::fixtures {

// Waits until `condition` holds. Not a speed check: the bound only keeps a broken build from
// hanging.
inline bool eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tessary::sound::fixtures
