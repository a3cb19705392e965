// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's name and version, a picture, the notice, the author's address and
// contact details, and the acknowledgements.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

namespace Ui {
class TAboutBox;
}

// The controls keep the object names of the box's design (ProductName, Version, Copyright,
// Comments, ListBox1 ... ListBox4, OKButton, ...); code outside the box reaches them by name.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // The results the box's modal display ends with.
    enum ModalResult { mrOk = 1, mrCancel = 2 };

    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Shows the box modally; returns its modal result.
    int ShowModal() { return exec(); }

    // The first showing centres the box on the screen; later ones leave it where it was.
    void setVisible(bool visible) override;

    // Closing from the title bar ends the display with Cancel.
    void reject() override;

protected:
    // The box has no cancel button: Esc does nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void colourPanelAndLists();
    void colourHeadings();
    void fitLabelsToText();

    std::unique_ptr<Ui::TAboutBox> ui;
    bool shownBefore_ = false;
};

namespace tessary {

// Where a window's outer frame stands when centred on the whole screen: half the space left over
// on each axis in whole pixels, and never off the top or left edge of the screen.
QPoint centredOnScreen(const QRect& screen, QSize frame);

}  // namespace tessary
