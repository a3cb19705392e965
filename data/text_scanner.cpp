// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_scanner.h"

#include "errors.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

namespace tessary {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// The first byte in [from, stop) that is no token byte, or stop. Eight bytes at a time where the
// word order allows: (word - 0x21 per byte) & ~word & 0x80 per byte flags the bytes below 0x21,
// the lowest flag exactly (a borrow only runs upwards), and bytes of 0x80 and more never.
inline const char* findTokenEnd(const char* from, const char* stop)
{
    if constexpr (std::endian::native == std::endian::little) {
        while (stop - from >= 8) {
            uint64_t word;
            std::memcpy(&word, from, sizeof word);
            const uint64_t below = (word - 0x2121212121212121) & ~word & 0x8080808080808080;
            if (below != 0)
                return from + std::countr_zero(below) / 8;
            from += 8;
        }
    }
    while (from != stop && TextScanner::isTokenByte(*from))
        ++from;
    return from;
}

}  // namespace

TextScanner::TextScanner(ByteSource& source)
    : source_(source), buffer_(new (std::nothrow) char[kBufferSize]), position_(buffer_.get()), end_(buffer_.get())
{
    if (!buffer_)
        throw OutOfMemoryError();
}

bool TextScanner::refill()
{
    if (sourceEnded_)
        return false;
    const std::size_t kept = static_cast<std::size_t>(end_ - position_);
    std::memmove(buffer_.get(), position_, kept);
    position_ = buffer_.get();
    end_ = position_ + kept;
    const ByteRead got = source_.read({buffer_.get() + kept, kBufferSize - kept});
    if (got.error != 0) {
        readError_ = got.error;
        return false;
    }
    if (got.count == 0) {
        sourceEnded_ = true;
        return false;
    }
    end_ += got.count;
    return true;
}

TextScanner::Status TextScanner::next(std::size_t limit)
{
    if (textEnded_)
        return Status::EndOfText;

    for (;;) {
        while (position_ != end_ && isSeparator(*position_))
            ++position_;
        if (position_ != end_)
            break;
        if (!refill()) {
            if (!sourceEnded_)
                return Status::ReadError;
            textEnded_ = true;
            return Status::EndOfText;
        }
    }
    if (static_cast<unsigned char>(*position_) == kEndOfTextByte) {
        textEnded_ = true;
        return Status::EndOfText;
    }

    // The token must lie whole in the buffer. When it runs into the end of the buffered bytes,
    // the few bytes it has so far (fewer than the limit) move to the front and more are read.
    for (;;) {
        const char* const stop = position_ + std::min<std::size_t>(limit, end_ - position_);
        const char* const tokenEnd = findTokenEnd(position_, stop);
        if (tokenEnd != end_ || tokenEnd - position_ == static_cast<std::ptrdiff_t>(limit)) {
            token_ = {position_, static_cast<std::size_t>(tokenEnd - position_)};
            position_ = tokenEnd;
            return Status::Token;
        }
        // Refilling moves the token's bytes: on failure they are all that is left of it.
        if (!refill()) {
            if (!sourceEnded_) {
                position_ = end_;
                return Status::ReadError;
            }
            token_ = {position_, static_cast<std::size_t>(end_ - position_)};
            position_ = end_;
            return Status::Token;
        }
    }
}

}  // namespace tessary
