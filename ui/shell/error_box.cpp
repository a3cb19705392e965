// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <new>

namespace tessary {

QString failureMessage(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void showErrorBox(const QString& message)
{
    // A window that holds the mouse would keep it through the modal box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tessary"), message + QLatin1Char('.'), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void reportFailure(std::exception_ptr failure) noexcept
{
    try {
        showErrorBox(failureMessage(failure));
    } catch (...) {
        // Nothing left to tell the user with; the event loop goes on.
    }
}

void showApplicationError(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), message + QLatin1Char('.'),
                    QMessageBox::Ok);
    box.exec();
}

}  // namespace tessary
