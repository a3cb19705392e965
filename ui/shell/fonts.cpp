// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tessary {

// Adds fallback families for four font names to Qt's application-wide substitution table, so code
// elsewhere, such as the chart title, can go on asking for a face by its usual name.
void installFontSubstitutions()
{
    // Order matters: the first installed family wins, and a real Times New Roman still goes before
    // both.
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Read once, so a later change of desktop font is not followed.
    const QString desktopSans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // If the desktop's font is already DejaVu Sans, Qt skips the repeated name.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {desktopSans, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    // A calligraphic display serif of the same spirit, in Debian's fonts-linuxlibertine.
    QFont::insertSubstitutions(QStringLiteral("BernhardMod BT"),
                               {QStringLiteral("Linux Libertine Display O"), QStringLiteral("Linux Libertine O"),
                                QStringLiteral("Liberation Serif")});
}

}  // namespace tessary
