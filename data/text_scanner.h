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
    static bool isSeparator(char c) { return !isTokenByte(c) && static_cast<unsigned char>(c) != kEndOfTextByte; }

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

    // The fast way, for a caller that takes plain tokens itself in a tight loop and leaves the rest
    // to next(). The unread bytes in the buffer, and the first position at which a token may no
    // longer lie whole in them: before it, kRealTokenLimit bytes are buffered or the source ends
    // with them. Empty at the end of the text. The caller may take tokens and separators from the
    // front, then hands back where it stopped with consumeTo() before it calls next().
    struct Unread {
        const char* begin;
        const char* end;
        const char* wholeTokensBefore;
    };
    Unread unread() const
    {
        if (textEnded_)
            return {end_, end_, end_};
        const std::size_t buffered = static_cast<std::size_t>(end_ - position_);
        const char* const wholeTokensBefore = sourceEnded_                  ? end_
                                              : buffered >= kRealTokenLimit ? end_ - (kRealTokenLimit - 1)
                                                                            : position_;
        return {position_, end_, wholeTokensBefore};
    }
    // `position` lies in what unread() showed last, at the start of a token or of separators.
    void consumeTo(const char* position) { position_ = position; }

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
};

}  // namespace tessary
