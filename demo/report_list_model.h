// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of the report list (ListBox1), held as the report file's own bytes: one block of
// Windows-1252 text and where each line starts. A report of any length costs little more than its
// file, and a line is decoded only when it is shown or read out.
#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

class ReportListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // How much of a line the list draws: more than fits across any screen, with "…" after it when
    // the line goes on. Drawing a 50 MB line whole would hold the window for a minute.
    static constexpr std::size_t kShownCharacters = 2000;

    explicit ReportListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // Qt::DisplayRole: the line as drawn, cut after kShownCharacters; the view elides it further
    // to its width. Qt::AccessibleTextRole and Qt::ToolTipRole: the whole line, for a screen
    // reader and for the pointer.
    QVariant data(const QModelIndex& index, int role) const override;

    // The whole line as text.
    QString line(int row) const;
    // The whole line as the report file holds it, without a copy; valid until the list changes.
    std::string_view lineBytes(int row) const;
    QStringList lines() const;

    // Empties the list and gives its memory back.
    void clear();
    // Makes room for this many bytes of text, so that a long report is not copied as it grows.
    void reserve(std::size_t bytes);
    // Adds a line at the end; views learn of it at the next publish(). The text of all lines
    // together stays below 4 GiB.
    void append(std::string_view windows1252);
    // Tells the views of the lines appended since the last publish.
    void publish();

private:
    std::string text_;
    // Where each line starts, and the end of the last one. Four bytes a line keep the list of a
    // report of short lines within a small multiple of its file; the report step refuses files
    // too large for them.
    std::vector<std::uint32_t> starts_;
    int published_ = 0;
};

}  // namespace tessary
