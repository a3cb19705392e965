// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a matrix text file. The first input byte picks the matrix shape and how many bytes
// each read delivers, so that refills fall anywhere in a token.
#include "data/byte_source.h"
#include "data/errors.h"
#include "data/matrix.h"
#include "data/matrix_text_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

class MemorySource final : public tessary::ByteSource {
public:
    MemorySource(const uint8_t* data, std::size_t size, std::size_t chunk)
        : data_(data), size_(size), chunk_(chunk)
    {
    }

    tessary::ByteRead read(std::span<char> into) override
    {
        const std::size_t count = std::min({chunk_, into.size(), size_ - offset_});
        std::memcpy(into.data(), data_ + offset_, count);
        offset_ += count;
        return {count, 0};
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t chunk_;
    std::size_t offset_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t shape = data[0];
    const int32_t rows = 1 + (shape & 3);
    const int32_t columns = 1 + (shape >> 2 & 7);
    const std::size_t chunk = shape & 0x80 ? 1 + (shape & 0x3f) : std::size_t{1} << 16;

    TMatrix matrix(rows, columns);
    MemorySource source(data + 1, size - 1, chunk);
    try {
        tessary::readMatrixText(matrix, source);
    } catch (const tessary::InOutError&) {
    } catch (const tessary::OverflowError&) {
    }
    // Whatever was stored must be a number the text could hold.
    for (int32_t c = 1; c <= columns; ++c)
        for (int32_t r = 1; r <= rows; ++r)
            if (matrix.GetElement(r, c) != matrix.GetElement(r, c))
                __builtin_trap();
    return 0;
}
