// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The installed tree: the launcher starts the program in the demo folder from wherever it is
// called, and the desktop entry, the metainfo and the icons are what a desktop expects.
#include "installed_tree.h"
#include "support/qt_print.h"
#include "tool_run.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

using namespace tessary::release;

namespace {

std::string str(const QString& text)
{
    return text.toStdString();
}

// What /proc says of a process: its program and its working folder, once it has run `program`
// or ended.
struct Started {
    QString program;
    QString folder;
};

Started waitUntilRunning(qint64 pid, const QString& program)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    const QDeadlineTimer deadline(20'000);
    Started seen;
    while (!deadline.hasExpired()) {
        seen = {QFileInfo(proc + QStringLiteral("exe")).symLinkTarget(),
                QFileInfo(proc + QStringLiteral("cwd")).symLinkTarget()};
        // No program: the process has ended (the links of a zombie cannot be read).
        if (seen.program == program || seen.program.isEmpty())
            break;
        QThread::msleep(20);
    }
    return seen;
}

}  // namespace

TEST(InstalledTree, HoldsTheLauncherTheProgramAndTheDemoFolder)
{
    const InstalledTree tree = installedTree();
    const QFileInfo launcher(tree.launcher());
    ASSERT_TRUE(launcher.isFile()) << str(tree.launcher());
    EXPECT_TRUE(launcher.isExecutable());
    QFile script(tree.launcher());
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_TRUE(script.readLine().startsWith("#!/bin/sh"));

    EXPECT_TRUE(QFileInfo(tree.program()).isExecutable()) << str(tree.program());
    ASSERT_TRUE(QFileInfo(tree.demoFolder()).isDir()) << str(tree.demoFolder());
    if (!demosAreGenerated())
        GTEST_SKIP() << "this build has no demo data generator: the demo folder is empty";
    for (const QString& name : demoFileNames()) {
        const QFileInfo file(QDir(tree.demoFolder()).filePath(name));
        EXPECT_TRUE(file.isFile() && file.size() > 0) << str(name);
    }
}

TEST(Launcher, StartsTheProgramInTheDemoFolderHoweverItIsCalled)
{
    const InstalledTree tree = installedTree();
    const QString program = QFileInfo(tree.program()).canonicalFilePath();
    const QString demoFolder = QFileInfo(tree.demoFolder()).canonicalFilePath();
    ASSERT_FALSE(program.isEmpty());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // A user's own bin folder with a link to the launcher: the launcher must find the tree
    // through the link.
    const QString link = elsewhere.filePath(QStringLiteral("tessary-link"));
    ASSERT_TRUE(QFile::link(tree.launcher(), link));

    struct Call {
        const char* how;
        QString command;
    };
    const Call calls[] = {
        {"by its full path", tree.launcher()},
        {"through a symbolic link", link},
        {"by a relative path", QDir(elsewhere.path()).relativeFilePath(tree.launcher())},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.how);
        QProcess launched;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        launched.setProcessEnvironment(env);
        launched.setWorkingDirectory(elsewhere.path());
        launched.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        launched.start(call.command, {});
        ASSERT_TRUE(launched.waitForStarted()) << str(launched.errorString());
        const Started seen = waitUntilRunning(launched.processId(), program);
        EXPECT_EQ(seen.program, program);
        EXPECT_EQ(seen.folder, demoFolder);
        launched.kill();
        launched.waitForFinished();
    }
}

TEST(DesktopEntry, IsValidAndStartsTheLauncherWithTheGearIcon)
{
    const InstalledTree tree = installedTree();
    ASSERT_TRUE(QFileInfo::exists(tree.desktopEntry())) << str(tree.desktopEntry());
    if (!haveTool(QStringLiteral("desktop-file-validate")))
        GTEST_SKIP() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    const ToolResult validation = runTool(QStringLiteral("desktop-file-validate"), {tree.desktopEntry()});
    EXPECT_TRUE(validation.finished && validation.exitCode == 0 && validation.output.trimmed().isEmpty())
        << str(validation.output);

    QSettings entry(tree.desktopEntry(), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    // The desktop starts Exec from the PATH: the launcher's own name, never the program's.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")).toString(), QFileInfo(tree.launcher()).fileName());
    EXPECT_EQ(entry.value(QStringLiteral("Icon")).toString(), applicationId());
}

// appstreamcli's findings that are not errors, warnings or infos, with the reason each is kept.
// A pedantic hint not listed here fails the test.
const char* const acceptedPedanticHints[] = {
    // The ID follows the desktop's reverse-DNS convention (org.tessary.Tessary), as the desktop
    // entry and the icons are named after it; a lower-case ID would rename all three.
    "cid-contains-uppercase-letter",
};

// The lines of appstreamcli's report that name a finding not accepted above.
QStringList unacceptedFindings(const QString& report)
{
    QStringList found;
    for (const QString& line : report.split(u'\n')) {
        if (!line.contains(QLatin1String(": ")) || line.size() < 3 || line[1] != u':')
            continue;
        const QChar severity = line[0];
        if (severity != u'E' && severity != u'W' && severity != u'I' && severity != u'P')
            continue;
        bool accepted = false;
        if (severity == u'P')
            for (const char* hint : acceptedPedanticHints)
                accepted = accepted || line.contains(QLatin1String(hint));
        if (!accepted)
            found << line;
    }
    return found;
}

TEST(Metainfo, PassesPedanticAppStreamValidationAlongWithTheTreeItDescribes)
{
    const InstalledTree tree = installedTree();
    ASSERT_TRUE(QFileInfo::exists(tree.metainfo())) << str(tree.metainfo());
    if (!haveTool(QStringLiteral("appstreamcli")))
        GTEST_SKIP() << "appstreamcli is missing (Debian package appstream)";
    const ToolResult file =
        runTool(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--pedantic"),
                                                 QStringLiteral("--no-net"), tree.metainfo()});
    EXPECT_TRUE(file.finished && file.exitCode == 0) << str(file.output);
    EXPECT_EQ(unacceptedFindings(file.output), QStringList()) << str(file.output);
    // The tree check also follows the metainfo to its desktop entry and the entry to its icon.
    const ToolResult installed =
        runTool(QStringLiteral("appstreamcli"), {QStringLiteral("validate-tree"), QStringLiteral("--pedantic"),
                                                 QStringLiteral("--no-net"), tree.prefix});
    EXPECT_TRUE(installed.finished && installed.exitCode == 0) << str(installed.output);
    EXPECT_EQ(unacceptedFindings(installed.output), QStringList()) << str(installed.output);
}

TEST(Metainfo, NamesTheLicenceAndDescribesThisRelease)
{
    const InstalledTree tree = installedTree();
    QFile file(tree.metainfo());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << str(tree.metainfo());
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QLatin1String("<project_license>GPL-3.0-or-later</project_license>")));
    const QString release = QStringLiteral("<release version=\"%1\"").arg(QLatin1String(TESSARY_VERSION));
    const qsizetype at = text.indexOf(release);
    ASSERT_GE(at, 0) << "no release entry for " << TESSARY_VERSION;
    const qsizetype end = text.indexOf(QLatin1String("</release>"), at);
    ASSERT_GT(end, at) << "the release entry has no notes";
    EXPECT_TRUE(text.mid(at, end - at).contains(QLatin1String("<description>")));
}

TEST(ManualPages, ArePresentCompressedAndReadByMan)
{
    const InstalledTree tree = installedTree();
    QStringList pages = {QStringLiteral("tessary")};
    if (demosAreGenerated())
        pages << QStringLiteral("tessary-demogen");
    for (const QString& page : pages) {
        SCOPED_TRACE(str(page));
        const QString path = tree.prefix + QStringLiteral("/share/man/man1/") + page + QStringLiteral(".1.gz");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << str(path);
        EXPECT_TRUE(file.read(2) == QByteArray("\x1f\x8b", 2)) << "not gzip-compressed";
        if (!haveTool(QStringLiteral("man")))
            continue;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
        const ToolResult shown = runTool(QStringLiteral("man"), {QStringLiteral("-l"), path}, 30'000, env);
        EXPECT_TRUE(shown.finished && shown.exitCode == 0) << str(shown.output);
        EXPECT_TRUE(shown.output.contains(QLatin1String("SYNOPSIS"))) << str(shown.output);
    }
}

TEST(Icons, EachThemeSizeIsTheGearDrawnAtThatSize)
{
    const InstalledTree tree = installedTree();
    const QString scalable =
        tree.iconFolder() + QStringLiteral("/scalable/apps/") + applicationId() + QStringLiteral(".svg");
    EXPECT_TRUE(QFileInfo(scalable).size() > 0) << str(scalable);
    for (const int size : {32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QString path =
            tree.iconFolder() + QStringLiteral("/%1x%1/apps/").arg(size) + applicationId() + QStringLiteral(".png");
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << str(path);
        EXPECT_EQ(icon.size(), QSize(size, size));
        // Drawn, not a blank or a filled square: clear corners around a solid body.
        EXPECT_TRUE(icon.hasAlphaChannel());
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        int solid = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                solid += qAlpha(icon.pixel(x, y)) == 255 ? 1 : 0;
        EXPECT_GT(solid, size * size / 4);
    }
}
