// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/psychoacoustic_text.h"

#include <QCoreApplication>

#include <cmath>

namespace tessary {

namespace {

// Formats one set of figures as translated text, either as a summary line or as table rows, with
// small helpers that choose the decimals by magnitude. The tone is optional, so both writers test
// it before reading it and put a "none" text in its place. Uncalibrated figures are still written,
// but marked as relative.
QString tr(const char* text)
{
    return QCoreApplication::translate("PsychoacousticText", text);
}

// A ratio in dB; infinite where nothing else lies in the bands compared.
QString ratioText(double db)
{
    return std::isinf(db) ? (db > 0 ? QStringLiteral("\u221e") : QStringLiteral("-\u221e"))
                          : QString::number(db, 'f', 1);
}

QString frequencyText(double frequency)
{
    // The limit is tested before rounding: 89.13 gives "89.1", 1867.4 gives "1867", and 99.96
    // gives "100.0".
    return QString::number(frequency, 'f', frequency < 100.0 ? 1 : 0);
}

}  // namespace

QString soneText(double sone)
{
    return QString::number(sone, 'f', sone < 10.0 ? 2 : 1);
}

QString figuresLine(const psychoacoustics::Figures& figures)
{
    QString line = tr("N %1 sone (%2 phon)   S %3 acum")
                       .arg(soneText(figures.loudness.sone), QString::number(figures.loudness.phon, 'f', 0),
                            QString::number(figures.sharpness, 'f', 2));
    if (figures.tone)
        line += tr("   PR %1 dB, TNR %2 dB at %3 Hz")
                    .arg(ratioText(figures.tone->prominenceRatio), ratioText(figures.tone->toneToNoiseRatio),
                         frequencyText(figures.tone->frequency));
    else
        line += tr("   no tone between 89 Hz and 11.2 kHz");
    if (!figures.calibrated)
        line += tr("   (relative: the sound's calibration is unknown)");
    return line;
}

QString figuresTable(const psychoacoustics::Figures& figures)
{
    QString table;
    // Nothing is escaped, so a tab or newline in a translated name would break the row.
    auto row = [&table](const QString& name, const QString& value) {
        table += name + QLatin1Char('\t') + value + QLatin1Char('\n');
    };
    // Goes inside the unit, as in "[sone, relative]", and only on the two loudness rows.
    const QString scale = figures.calibrated ? QString() : tr(", relative");
    row(tr("Loudness N [sone%1]").arg(scale), QString::number(figures.loudness.sone, 'f', 3));
    row(tr("Loudness level [phon%1]").arg(scale), QString::number(figures.loudness.phon, 'f', 1));
    row(tr("Sharpness S [acum]"), QString::number(figures.sharpness, 'f', 3));
    if (figures.tone) {
        row(tr("Most prominent tone [Hz]"), QString::number(figures.tone->frequency, 'f', 2));
        row(tr("Prominence ratio [dB]"), ratioText(figures.tone->prominenceRatio));
        row(tr("Tone-to-noise ratio [dB]"), ratioText(figures.tone->toneToNoiseRatio));
        row(tr("Prominent (prominence ratio above its criterion)"), figures.tone->prominent ? tr("yes") : tr("no"));
    } else {
        // Reuses the frequency row's name with words as its value, so this cell is not always a
        // number; the other three tone rows are left out.
        row(tr("Most prominent tone [Hz]"), tr("none between 89.1 Hz and 11.22 kHz"));
    }
    return table;
}

}  // namespace tessary
