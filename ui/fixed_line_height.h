// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A list item delegate that gives every line the same height in pixels, as the report list's
// design asks, whatever the font's own line spacing.
#pragma once

#include <QStyledItemDelegate>

namespace tessary {

class FixedLineHeightDelegate : public QStyledItemDelegate {
public:
    FixedLineHeightDelegate(int lineHeight, QObject* parent) : QStyledItemDelegate(parent), lineHeight_(lineHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(lineHeight_);
        return size;
    }

private:
    int lineHeight_;
};

}  // namespace tessary
