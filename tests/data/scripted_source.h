// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A byte source that plays back a script: pieces of text, each handed out at most `chunkSize`
// bytes per read, and read failures at chosen points.
#pragma once

#include "data/byte_source.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

class ScriptedSource final : public tessary::ByteSource {
public:
    struct Step {
        std::string text;  // delivered when error is 0
        int error = 0;     // one failed read
    };

    explicit ScriptedSource(std::vector<Step> steps, std::size_t chunkSize = 1 << 20)
        : steps_(std::move(steps)), chunkSize_(chunkSize)
    {
    }
    explicit ScriptedSource(std::string text, std::size_t chunkSize = 1 << 20)
        : ScriptedSource(std::vector<Step>{{std::move(text)}}, chunkSize)
    {
    }

    tessary::ByteRead read(std::span<char> into) override
    {
        while (step_ < steps_.size()) {
            const Step& step = steps_[step_];
            if (step.error != 0) {
                ++step_;
                return {0, step.error};
            }
            const std::size_t count = std::min({chunkSize_, into.size(), step.text.size() - offset_});
            if (count == 0) {
                ++step_;
                offset_ = 0;
                continue;
            }
            std::memcpy(into.data(), step.text.data() + offset_, count);
            offset_ += count;
            return {count, 0};
        }
        return {};
    }

private:
    std::vector<Step> steps_;
    std::size_t chunkSize_;
    std::size_t step_ = 0;
    std::size_t offset_ = 0;
};
