// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_cp1252.h"

namespace tessary {

namespace {

// 0x80..0x9F, the one range where Windows-1252 departs from Latin-1.
constexpr std::array<char16_t, 32> kBlock80To9F = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// Every byte first maps to its own value, which is Latin-1, and then the 32 entries from 0x80 are
// overwritten: 0x41 stays U+0041, while 0x80 becomes U+20AC.
constexpr std::array<char16_t, 256> buildTable()
{
    std::array<char16_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = static_cast<char16_t>(byte);
    for (std::size_t i = 0; i < kBlock80To9F.size(); ++i)
        table[0x80 + i] = kBlock80To9F[i];
    return table;
}

}  // namespace

// constinit has the table built at compile time, so initialisers of other static objects can
// already use it.
constinit const std::array<char16_t, 256> windows1252ToUnicode = buildTable();

std::u16string decodeWindows1252(std::string_view text)
{
    std::u16string decoded(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        decoded[i] = windows1252ToUnicode[static_cast<unsigned char>(text[i])];
    return decoded;
}

}  // namespace tessary
