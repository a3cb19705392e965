// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, compiled into it from resources/.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tessary {

// Registers the compiled-in artwork. A static library's resources are only linked when some
// code names them, so every window calls this before it loads a picture.
void ensureArtworkLoaded();

// An SVG picture of the artwork rendered at the given size in device-independent pixels,
// sharp on high-density screens too. Where the build rendered the picture at that size already
// (ui/CMakeLists.txt) and the screen has one device pixel per pixel, that rendering is taken.
QPixmap renderArtwork(const QString& resourcePath, QSize size);

// The program's icon, the same image on every window. Made once: each icon made from the file
// reads the picture again to learn its size. On screens of one device pixel per pixel it is the
// build's renderings at the sizes the platform asks for, read when a platform first draws it.
const QIcon& programIcon();

// A button's glyph from the artwork (":/art/abort.svg"), drawn at `side` x `side` pixels; the
// build's rendering at that size where the screen has one device pixel per pixel.
QIcon glyphIcon(const QString& resourcePath, int side);

}  // namespace tessary
