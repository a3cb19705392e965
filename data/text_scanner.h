// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Splits 8-bit text into number tokens: runs of bytes above 32, separated by any bytes 0..32
// except 26, cut at a length limit. A byte 26 (Ctrl-Z) or the end of the source ends the text for
// good. One pass through a fixed buffer; a token is handed out as a view into that buffer, valid
// until the next request.
#pragma once

#include "byte_source.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace tessary {

class TextScanner {
public:
    // Longest tokens, in bytes: where an integer is expected, and where a real number is.
    static constexpr std::size_t kIntegerTokenLimit = 32;
    static constexpr std::size_t kRealTokenLimit = 64;

    static constexpr unsigned char kEndOfTextByte = 26;

    // Bytes 0 to 32 separate tokens, except 26, which ends the text. Either way a token byte is
    // one above 32.
    static bool isTokenByte(char c) { return static_cast<unsigned char>(c) > 32; }
    static bool isSeparator(char c)
    {
        return !isTokenByte(c) && static_cast<unsigned char>(c) != kEndOfTextByte;
    }

    enum class Status {
        Token,      // token() holds the next token
        EndOfText,  // nothing but separators was left; so it stays
        ReadError,  // the source failed (readError()); the bytes of the token it cut are dropped
    };

    // Throws OutOfMemoryError when its buffer cannot be had.
    explicit TextScanner(ByteSource& source);

    // Skips separators and takes the next token of at most `limit` bytes (1..kRealTokenLimit). A
    // longer run is cut at the limit; the byte after it starts the next token.
    Status next(std::size_t limit);

    std::string_view token() const { return token_; }
    int readError() const { return readError_; }

    // The fast way for a caller that finds the token's end itself: skips separators and shows the
    // bytes the next token may take, `limit` of them or all up to the end of the source, when
    // they lie in the buffer. Empty otherwise (and at the end of the text): next() then does it.
    std::string_view peek(std::size_t limit)
    {
        while (position_ != end_ && isSeparator(*position_))
            ++position_;
        peeked_ = 0;
        const std::size_t buffered = static_cast<std::size_t>(end_ - position_);
        if (textEnded_ || buffered == 0 || static_cast<unsigned char>(*position_) == kEndOfTextByte
            || (buffered < limit && !sourceEnded_))
            return {};
        peeked_ = buffered < limit ? buffered : limit;
        return {position_, peeked_};
    }
    // Takes the first `length` bytes peek() showed as the next token, when they are one: when the
    // byte after them is no token byte, or they are all that peek() showed. False otherwise, and
    // nothing is taken.
    bool take(std::size_t length)
    {
        if (length == 0 || length > peeked_ || (length < peeked_ && isTokenByte(position_[length])))
            return false;
        token_ = {position_, length};
        position_ += length;
        peeked_ = 0;
        return true;
    }

private:
    // Reads more bytes behind the unread ones, moving those to the front first. False when the
    // source has ended or failed (then readError_ is set).
    bool refill();

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;
    const char* position_;
    const char* end_;
    std::string_view token_;
    int readError_ = 0;
    bool sourceEnded_ = false;
    bool textEnded_ = false;
    std::size_t peeked_ = 0;  // the length of what peek() showed last
};

}  // namespace tessary
