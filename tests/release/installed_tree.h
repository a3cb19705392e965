// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The installed tree the release tests examine: the build's own staged installation, or the one
// under TESSARY_INSTALLED_PREFIX when that is set (for example /usr, after installing the
// Debian package).
#pragma once

#include <QString>
#include <QStringList>

namespace tessary::release {

struct InstalledTree {
    QString prefix;

    QString launcher() const;
    QString program() const;
    QString demoFolder() const;
    QString desktopEntry() const;
    QString metainfo() const;
    QString iconFolder() const;  // .../share/icons/hicolor
};

InstalledTree installedTree();

// The application ID that names the desktop entry, the icon and the metainfo.
QString applicationId();

// The files the launcher's working folder must hold for every demo to run.
QStringList demoFileNames();

// False when this build has no demo data generator, so its installed demo folder is empty.
bool demosAreGenerated();

}  // namespace tessary::release
