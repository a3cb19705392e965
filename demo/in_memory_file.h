// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a file made or kept in memory, served as a file would serve them.
#pragma once

#include "data/byte_source.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace tessary {

class InMemoryFile final : public ByteSource {
public:
    // The bytes stay the caller's and must outlive the reading.
    explicit InMemoryFile(std::string_view bytes) : bytes_(bytes) {}

    ByteRead read(std::span<char> into) override
    {
        const std::size_t count = std::min(into.size(), bytes_.size() - served_);
        std::copy_n(bytes_.data() + served_, count, into.data());
        served_ += count;
        return {count, 0};
    }

private:
    std::string_view bytes_;
    std::size_t served_ = 0;
};

}  // namespace tessary
