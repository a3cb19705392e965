// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A report held in memory, served in reads of at most a given size, that can fail once its bytes
// are used up: a read failing part-way through a file without needing a faulty disk.
#pragma once

#include "data/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <limits>
#include <string>

namespace tessary::testing {

class MemorySource : public ByteSource {
public:
    struct Options {
        std::size_t largestRead = std::numeric_limits<std::size_t>::max();
        bool failAfterBytes = false;  // with EIO, instead of reporting the end
    };

    explicit MemorySource(std::string bytes) : MemorySource(std::move(bytes), Options{}) {}
    MemorySource(std::string bytes, Options options) : bytes_(std::move(bytes)), options_(options) {}

    ByteRead read(std::span<char> buffer) override
    {
        if (served_ == bytes_.size() && options_.failAfterBytes)
            return {0, EIO};
        const std::size_t count = std::min({buffer.size(), options_.largestRead, bytes_.size() - served_});
        std::copy_n(bytes_.data() + served_, count, buffer.data());
        served_ += count;
        return {count, 0};
    }

private:
    std::string bytes_;
    Options options_;
    std::size_t served_ = 0;
};

}  // namespace tessary::testing
