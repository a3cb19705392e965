// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Running the outside tools the release tests drive: the installer, validators, the X tools.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tessary::release {

struct ToolResult {
    bool finished = false;  // false: could not start, or timed out and was killed
    int exitCode = -1;
    QString output;  // stdout and stderr, interleaved
};

// Runs `program` to completion (at most `timeoutMs`), in the test's environment unless `env`
// is given.
ToolResult runTool(const QString& program, const QStringList& args, int timeoutMs = 30'000,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// True when `program` is found on the PATH.
bool haveTool(const QString& program);

}  // namespace tessary::release
