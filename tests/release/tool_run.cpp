// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_run.h"

#include <QProcess>
#include <QStandardPaths>

namespace tessary::release {

// Starts a program, waits for it and folds each outcome into one ToolResult, so callers look at
// `finished` and `exitCode`. A failed start keeps the defaults, false and -1, with the reason in
// `output`.
ToolResult runTool(const QString& program, const QStringList& args, int timeoutMs, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    ToolResult result;
    if (!process.waitForStarted()) {
        result.output = process.errorString();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Reaps the killed process, so that readAll() below also gets what it wrote before the
        // time ran out.
        process.waitForFinished();
        result.output = QString::fromLocal8Bit(process.readAll()) + QStringLiteral("\n(timed out)");
        return result;
    }
    // A crash ends the wait too; the exit status tells it from a normal end.
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

bool haveTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

}  // namespace tessary::release
