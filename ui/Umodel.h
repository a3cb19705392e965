// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The model window: the block diagram of the simulation model behind the demos.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFmodel;
}

// The controls keep the object names of the window's design (Image1, BitBtn1); code outside the
// window reaches them by name.
class TFmodel : public QDialog {
    Q_OBJECT
public:
    // The results the window's modal display ends with.
    enum ModalResult { mrCancel = 2, mrAbort = 3 };

    explicit TFmodel(QWidget* parent = nullptr);
    ~TFmodel() override;

    // Shows the window modally; returns its modal result.
    int ShowModal() { return exec(); }

    // Closing from the title bar ends the display with Cancel.
    void reject() override;

protected:
    // Esc presses BitBtn1, the window's cancel button.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TFmodel> ui;
};
