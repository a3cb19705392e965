// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window of the start-up loading.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TInitialize;
}

class TInitialize : public QWidget {
    Q_OBJECT
public:
    explicit TInitialize(QWidget* parent = nullptr);
    ~TInitialize() override;

    // Shows the window on top and paints it at once.
    void showNow();
    // Moves the bar to `position` and paints it at once.
    void stepTo(int position);

    // How often the bar has been painted; the loading paints it once per step.
    int barPaints() const { return barPaints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintNow();

    std::unique_ptr<Ui::TInitialize> ui;
    int barPaints_ = 0;
};
