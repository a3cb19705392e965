// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/report_cp1252.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>

namespace tessary {
namespace {

// The C library's own Windows-1252 converter; nothing for the bytes it leaves unassigned.
std::optional<char16_t> referenceDecode(unsigned char byte)
{
    iconv_t converter = iconv_open("UTF-16LE", "CP1252");
    // A missing converter gives the same empty result as an unassigned byte, so the test first
    // tries 'A', which has to decode.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPos = &in;
    char* outPos = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(converter, &inPos, &inLeft, &outPos, &outLeft);
    iconv_close(converter);
    // One UTF-16 unit fills two of the four bytes, so exactly two must be left.
    if (result == static_cast<std::size_t>(-1) || outLeft != 2)
        return std::nullopt;
    // Low byte first: 0x80, the euro sign, comes out as AC 20 and is joined to 0x20AC.
    return static_cast<char16_t>(out[0] | out[1] << 8);
}

TEST(Windows1252, AgreesWithTheCLibraryOnEveryAssignedByte)
{
    ASSERT_EQ(referenceDecode('A'), u'A') << "no CP1252 converter in this C library";
    int unassigned = 0;
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(::testing::Message() << "byte 0x" << std::hex << byte);
        const auto expected = referenceDecode(static_cast<unsigned char>(byte));
        if (expected) {
            EXPECT_EQ(windows1252ToUnicode[byte], *expected);
        } else {
            // Kept as the C1 control of the same number rather than dropped.
            EXPECT_EQ(windows1252ToUnicode[byte], byte);
            // Only this range has gaps in Windows-1252; an empty result elsewhere means the
            // reference itself failed.
            EXPECT_TRUE(byte >= 0x80 && byte <= 0x9F);
            ++unassigned;
        }
    }
    // The five are 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
    EXPECT_EQ(unassigned, 5);
}

TEST(Windows1252, DecodesTextByteForByte)
{
    EXPECT_EQ(decodeWindows1252("\x80 85,3 \xb5Pa \xb7 dB(A)"), u"€ 85,3 µPa · dB(A)");
    // The explicit length carries the NUL into the view; without it the text would end after "a".
    EXPECT_EQ(decodeWindows1252(std::string_view("a\0b", 3)), std::u16string_view(u"a\0b", 3));
}

}  // namespace
}  // namespace tessary
