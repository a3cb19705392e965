// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/explore_spin_box.h"

#include <algorithm>

// Out-of-range numbers stay in the editor because validate() calls them Intermediate, and fixup()
// later pulls them to the nearest limit and reports it through clamped(). Both read the text with
// typedNumber(), so they agree on what counts as a number.
ExploreSpinBox::ExploreSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

std::optional<double> ExploreSpinBox::typedNumber(const QString& text) const
{
    QString number = text;
    if (!prefix().isEmpty() && number.startsWith(prefix()))
        number.remove(0, prefix().size());
    if (!suffix().isEmpty() && number.endsWith(suffix()))
        number.chop(suffix().size());
    bool ok = false;
    // Parsed in the widget's own locale, so a decimal comma works where that locale uses one.
    // Empty text fails and gives nullopt.
    const double value = locale().toDouble(number.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QValidator::State ExploreSpinBox::validate(QString& text, int& position) const
{
    const QValidator::State state = QDoubleSpinBox::validate(text, position);
    // Beyond the range is still a number on its way: fixup takes it to the limit when entered.
    if (state == QValidator::Invalid && typedNumber(text))
        return QValidator::Intermediate;
    return state;
}

void ExploreSpinBox::fixup(QString& text) const
{
    const std::optional<double> typed = typedNumber(text);
    if (!typed) {
        QDoubleSpinBox::fixup(text);
        return;
    }
    // With a maximum of 100, 250 becomes 100 and clamped(250, 100) is emitted.
    const double taken = std::clamp(*typed, minimum(), maximum());
    text = prefix() + textFromValue(taken) + suffix();
    if (taken != *typed)
        emit clamped(*typed, taken);
}
