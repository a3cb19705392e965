// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "installed_tree.h"

#include <QtGlobal>

namespace tessary::release {

namespace {

// Joins the two parts with one slash and does no clean-up: prefix "/usr" and "share/x" give
// "/usr/share/x", while a prefix ending in a slash would give two.
QString under(const QString& prefix, const char* relative)
{
    return prefix + QLatin1Char('/') + QLatin1String(relative);
}

}  // namespace

QString InstalledTree::launcher() const
{
    // The install macros must be string literals, since the compiler joins them with the text
    // beside them.
    return under(prefix, TESSARY_INSTALL_BINDIR "/tessary");
}

QString InstalledTree::program() const
{
    return under(prefix, TESSARY_INSTALL_PROGRAMDIR "/tessary");
}

QString InstalledTree::demoFolder() const
{
    return under(prefix, TESSARY_INSTALL_DEMODIR);
}

QString InstalledTree::desktopEntry() const
{
    return under(prefix, TESSARY_INSTALL_DATADIR "/applications/" TESSARY_APP_ID ".desktop");
}

QString InstalledTree::metainfo() const
{
    return under(prefix, TESSARY_INSTALL_DATADIR "/metainfo/" TESSARY_APP_ID ".metainfo.xml");
}

QString InstalledTree::iconFolder() const
{
    return under(prefix, TESSARY_INSTALL_DATADIR "/icons/hicolor");
}

InstalledTree installedTree()
{
    // Unset and empty read alike here, so an empty variable also selects the staged tree.
    const QString chosen = qEnvironmentVariable("TESSARY_INSTALLED_PREFIX");
    return InstalledTree{chosen.isEmpty() ? QStringLiteral(TESSARY_STAGE_DIR) : chosen};
}

QString applicationId()
{
    return QStringLiteral(TESSARY_APP_ID);
}

QStringList demoFileNames()
{
    QStringList names;
    // Three names a round: n = 1 gives demo1.mat, demo1w.dat and demo1.wav, so 33 in all before
    // the last one.
    for (int n = 1; n <= 11; ++n)
        names << QStringLiteral("demo%1.mat").arg(n) << QStringLiteral("demo%1w.dat").arg(n)
              << QStringLiteral("demo%1.wav").arg(n);
    names << QStringLiteral("tv440.wav");
    return names;
}

// Tests the variable for being non-empty, as installedTree() does, so both agree on which tree is
// meant.
bool demosAreGenerated()
{
    // An installed package carries the demo folder whatever this build has.
    return TESSARY_DEMOS_GENERATED || !qEnvironmentVariableIsEmpty("TESSARY_INSTALLED_PREFIX");
}

}  // namespace tessary::release
