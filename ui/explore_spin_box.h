// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A spin box of the explorer: a number typed beyond its range is taken at the nearest limit when
// it is entered (Enter, or the focus leaving), and it says so, rather than dropping the keystroke
// that went past the limit (9999 would otherwise become 999).
#pragma once

#include <QDoubleSpinBox>

#include <optional>

class ExploreSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit ExploreSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& position) const override;
    void fixup(QString& text) const override;

signals:
    // A typed value was beyond the range; the limit was taken instead.
    void clamped(double typed, double taken) const;

private:
    // The number the text holds, without prefix and suffix; none when it holds none.
    std::optional<double> typedNumber(const QString& text) const;
};
