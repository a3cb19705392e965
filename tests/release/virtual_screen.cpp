// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_screen.h"

#include "tool_run.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tessary::release {

// Starts an Xvfb server, then drives and photographs the programs on it through short-lived
// xdotool and import processes. The constructor blocks until the server has announced its display
// number or failed, so isRunning() must be checked before anything else is called. The other
// methods change no member: each builds its environment from `display_`, runs a tool through
// runTool() and turns the tool's exit into its own result. The destructor ends the server.
bool VirtualScreen::toolsAvailable()
{
    return haveTool(QStringLiteral("Xvfb")) && haveTool(QStringLiteral("xdotool"))
           && haveTool(QStringLiteral("import"));
}

VirtualScreen::VirtualScreen(QSize size) : size_(size), server_(std::make_unique<QProcess>())
{
    // -displayfd: the server picks a free display number and writes it to our pipe once it
    // accepts connections, so several test runs can share the machine without racing.
    server_->setProcessChannelMode(QProcess::SeparateChannels);
    server_->start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    const QDeadlineTimer deadline(30'000);
    QByteArray announced;
    // The number may arrive in pieces, so only the newline proves it whole: "1" could be the start
    // of "12\n". Waiting in slices of 100 ms lets the loop notice a server that has exited, or the
    // 30 s running out.
    while (!announced.contains('\n') && !deadline.hasExpired() && server_->state() != QProcess::NotRunning) {
        server_->waitForReadyRead(100);
        announced += server_->readAllStandardOutput();
    }
    bool ok = false;
    const int number = announced.trimmed().toInt(&ok);
    // No newline means the time ran out or the server exited. `display_` stays empty, which is
    // what isRunning() tests, and a server still alive is left to the destructor.
    if (!announced.contains('\n') || !ok) {
        failure_ =
            QStringLiteral("Xvfb did not come up: %1").arg(QString::fromLocal8Bit(server_->readAllStandardError()));
        return;
    }
    display_ = QStringLiteral(":%1").arg(number);
}

VirtualScreen::~VirtualScreen()
{
    // terminate() lets Xvfb remove its lock file and socket, which kill() would leave behind; so
    // the kill comes only after 5 s. The last wait keeps the QProcess from being destroyed while
    // its process runs.
    if (server_->state() != QProcess::NotRunning) {
        server_->terminate();
        if (!server_->waitForFinished(5'000)) {
            server_->kill();
            server_->waitForFinished();
        }
    }
}

QProcessEnvironment VirtualScreen::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A toolkit that prefers Wayland would otherwise open its windows in the desktop session the
    // tests were started from, out of reach of xdotool here.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

QString VirtualScreen::xdotool(const QStringList& args, bool* ok) const
{
    const ToolResult result = runTool(QStringLiteral("xdotool"), args, 10'000, clientEnvironment());
    // Success needs both a normal end and exit code 0; a caller that passes no `ok` sees only the
    // output.
    if (ok)
        *ok = result.finished && result.exitCode == 0;
    return result.output;
}

QList<ScreenWindow> VirtualScreen::visibleWindowsTitled(const QString& title) const
{
    QList<ScreenWindow> windows;
    // `--name` takes a regular expression that may match anywhere in a title. Escaping makes
    // characters such as "(" and "." literal, and the anchors keep "Report" from also finding
    // "Report list".
    const QString pattern = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    // xdotool exits with 1 when nothing matches: an empty list, not a failure.
    const QString ids =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    // The output has stderr mixed in, so only lines made wholly of digits are taken as window ids;
    // a warning between them is passed over.
    static const QRegularExpression idLine(QStringLiteral("^\\d+$"), QRegularExpression::MultilineOption);
    for (auto match = idLine.globalMatch(ids); match.hasNext();) {
        const QString id = match.next().captured();
        bool ok = false;
        const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &ok);
        if (!ok)
            continue;  // gone meanwhile
        // The geometry comes as lines such as "X=-5", one for each key; the sign is allowed
        // because a window can start left of or above the screen. A key that is absent captures
        // nothing and reads as 0.
        auto value = [&shell](const char* key) {
            const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(key)),
                                          QRegularExpression::MultilineOption);
            return line.match(shell).captured(1).toInt();
        };
        windows.append({id, QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"))});
    }
    return windows;
}

bool VirtualScreen::place(const ScreenWindow& window, QRect frame) const
{
    bool moved = false;
    bool sized = false;
    // Move and resize are separate runs, and the second is made even when the first fails.
    // `window.frame` keeps the old geometry; visibleWindowsTitled() gives the new one.
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window.id, QString::number(frame.x()),
             QString::number(frame.y())},
            &moved);
    xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window.id, QString::number(frame.width()),
             QString::number(frame.height())},
            &sized);
    return moved && sized;
}

bool VirtualScreen::click(QPoint point, int button) const
{
    bool ok = false;
    // Both commands go into one xdotool run, and `--sync` holds the click back until the pointer
    // has moved.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
             QString::number(point.y()), QStringLiteral("click"), QString::number(button)},
            &ok);
    return ok;
}

bool VirtualScreen::focus(const ScreenWindow& window) const
{
    bool ok = false;
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.id}, &ok);
    return ok;
}

bool VirtualScreen::pressKeys(const QStringList& keys) const
{
    bool ok = false;
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} + keys, &ok);
    return ok;
}

bool VirtualScreen::typeText(const QString& text) const
{
    bool ok = false;
    // The delay is in milliseconds for each character, and it counts against the 10 s that
    // xdotool() allows: at 20 ms, about 500 characters use it up.
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}, &ok);
    return ok;
}

QImage VirtualScreen::grab() const
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("screen.png"));
    const ToolResult result = runTool(
        QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:") + file},
        30'000, clientEnvironment());
    if (!result.finished || result.exitCode != 0)
        return {};
    // The image is loaded into memory before `folder` goes and takes the file with it. A file that
    // cannot be decoded gives a null image, which the conversion leaves null.
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

}  // namespace tessary::release
