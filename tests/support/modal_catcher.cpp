// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal_catcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace tessary::testing {

ModalCatcher::ModalCatcher()
{
    connect(&timer_, &QTimer::timeout, this, &ModalCatcher::poll);
    timer_.start(5);
}

ModalCatcher::~ModalCatcher() = default;

QStringList ModalCatcher::texts() const
{
    QStringList out;
    for (const CaughtBox& box : boxes_)
        out << box.text;
    return out;
}

void ModalCatcher::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    CaughtBox caught{box->text(), box->windowTitle(), box->icon(), box->standardButtons(), false, {}};
    // Another top-level window of the program must not take input while the box is up.
    caught.otherWindowsBlocked = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != box && w->isVisible())
            caught.otherVisibleWindows << QString::fromLatin1(w->metaObject()->className());
        if (w != box && w->isVisible() && !QApplication::activeModalWidget()->isAncestorOf(w) && w->isEnabled()
            && !w->testAttribute(Qt::WA_WState_Hidden)) {
            // Qt blocks input to other windows of an application-modal box without disabling them.
            if (box->windowModality() != Qt::ApplicationModal)
                caught.otherWindowsBlocked = false;
        }
    }
    boxes_.append(caught);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

}  // namespace tessary::testing
