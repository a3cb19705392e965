// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Icons whose image is read when it is first needed.
#pragma once

#include <QIcon>

#include <functional>

namespace tessary {

// An icon that is the icon `make` returns, made the first time the icon is drawn, measured or
// asked for its sizes or name; until then it has read nothing. For icons that a run may never
// draw, or draws only later: a window icon is drawn only by a platform that shows one, when the
// window first shows. It is never null, whatever `make` will return. For screens of one device
// pixel per pixel: on denser ones make the icon at once.
QIcon deferredIcon(std::function<QIcon()> make);

}  // namespace tessary
