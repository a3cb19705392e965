// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program started in a scratch working folder, as a user starts it in its demo folder:
// a test writes the files it needs, starts the program on a sound service of its own and drives
// the real main window. Declare it after that service, so that the program ends first.
#pragma once

#include "app/application.h"
#include "demo/report_list.h"
#include "support/find_control.h"
#include "ui/lyd1.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace tessary::testing {

class ProgramInFolder {
public:
    ProgramInFolder() : previous_(QDir::currentPath()) { entered_ = folder_.isValid() && QDir::setCurrent(folder_.path()); }
    ~ProgramInFolder()
    {
        end();
        QDir::setCurrent(previous_);
    }
    ProgramInFolder(const ProgramInFolder&) = delete;
    ProgramInFolder& operator=(const ProgramInFolder&) = delete;

    // False when the scratch folder could not be made or entered; the fixture should stop there.
    bool entered() const { return entered_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // Writes a file of the working folder.
    static void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size()) << name.toStdString();
    }

    // Creates the program's windows; the main window's first showing then runs the start-up loading.
    Application& start(sound::SoundService& service)
    {
        program_ = std::make_unique<Application>(service);
        return *program_;
    }
    void end() { program_.reset(); }

    TFDEMOSOUND& window() { return program_->mainWindow(); }
    void click(const QString& button) { QTest::mouseClick(control<QPushButton>(window(), button), Qt::LeftButton); }
    QStringList reportLines()
    {
        return control<TReportList>(window(), "ListBox1")->lines().lines();
    }

private:
    QTemporaryDir folder_;
    QString previous_;
    bool entered_ = false;
    std::unique_ptr<Application> program_;
};

}  // namespace tessary::testing
