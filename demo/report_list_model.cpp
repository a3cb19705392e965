// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "report_list_model.h"

#include "data/report_cp1252.h"

namespace tessary {

namespace {

QString decoded(std::string_view windows1252)
{
    return QString::fromStdU16String(decodeWindows1252(windows1252));
}

}  // namespace

// starts_ holds one entry more than there are lines, beginning with 0, so each line's end is the
// next entry and the last line needs no special case.
ReportListModel::ReportListModel(QObject* parent) : QAbstractListModel(parent), starts_{0} {}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : published_;
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= published_)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const std::string_view bytes = lineBytes(index.row());
        if (bytes.size() <= kShownCharacters)
            return decoded(bytes);
        return decoded(bytes.substr(0, kShownCharacters)) + QChar(0x2026);
    }
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: return line(index.row());
    default: return {};
    }
}

QString ReportListModel::line(int row) const
{
    return decoded(lineBytes(row));
}

QStringList ReportListModel::lines() const
{
    QStringList all;
    all.reserve(published_);
    for (int row = 0; row < published_; ++row)
        all << line(row);
    return all;
}

void ReportListModel::clear()
{
    beginResetModel();
    // Swapping with a temporary releases the old report's memory, which clear() on the string
    // would keep.
    std::string().swap(text_);
    std::vector<std::uint32_t>{0}.swap(starts_);
    published_ = 0;
    endResetModel();
}

void ReportListModel::reserve(std::size_t bytes)
{
    text_.reserve(bytes);
}

void ReportListModel::append(std::string_view windows1252)
{
    text_ += windows1252;
    // Appending "ab" and then "cde" makes starts_ 0, 2, 5. The view sees neither line until
    // publish().
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
}

void ReportListModel::publish()
{
    const int appended = static_cast<int>(starts_.size()) - 1;
    // With nothing new, the last row would come before the first, a range beginInsertRows() does
    // not accept. With 2 rows published and 5 appended, rows 2 to 4 are announced.
    if (appended == published_)
        return;
    beginInsertRows({}, published_, appended - 1);
    published_ = appended;
    endInsertRows();
}

std::string_view ReportListModel::lineBytes(int row) const
{
    const auto at = static_cast<std::size_t>(row);
    return std::string_view(text_).substr(starts_[at], starts_[at + 1] - starts_[at]);
}

}  // namespace tessary
