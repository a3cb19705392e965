// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reaches a window's control by the object name its design gives it, as a user's script or a
// screen reader would: the windows keep their controls private.
#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>

namespace tessary::testing {

template <class Control>
Control* control(const QObject& window, const QString& name)
{
    auto* found = window.findChild<Control*>(name);
    if (!found)
        throw std::logic_error("no control named " + name.toStdString());
    return found;
}

}  // namespace tessary::testing
