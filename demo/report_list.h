// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report list as a control: a list view of a ReportListModel of its own, each line one row of
// the same height, so that a report of a million lines lays out and scrolls as fast as a short one.
#pragma once

#include "demo/report_list_model.h"

#include <QListView>

class TReportList : public QListView {
    Q_OBJECT
public:
    explicit TReportList(QWidget* parent = nullptr) : QListView(parent), lines_(new tessary::ReportListModel(this))
    {
        setModel(lines_);
        setUniformItemSizes(true);
    }

    tessary::ReportListModel& lines() const { return *lines_; }
    int count() const { return lines_->rowCount(); }

private:
    tessary::ReportListModel* lines_;
};
