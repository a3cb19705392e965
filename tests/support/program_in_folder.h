// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program started in a scratch working folder, as a user starts it in its demo folder:
// a test writes the files it needs, starts the program on a sound service of its own and drives
// the real main window. Declare it after that service, so that the program ends first.
#pragma once

#include "app/application.h"
#include "demo/catalogue.h"
#include "demo/report_list.h"
#include "support/find_control.h"
#include "ui/lyd1.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace tessary::testing {

class ProgramInFolder {
public:
    ProgramInFolder() : previous_(QDir::currentPath())
    {
        entered_ = folder_.isValid() && QDir::setCurrent(folder_.path());
    }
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

    // A demo's three files as a test makes them; a file left empty (null) is not written.
    struct DemoFiles {
        QByteArray data;    // demoN.mat
        QByteArray report;  // demoNw.dat
        QByteArray sound;   // demoN.wav
    };
    // Writes the files of demos 1..count under the catalogue's names.
    static void writeDemos(int count, const std::function<DemoFiles(int demoNumber)>& filesOf)
    {
        for (int n = 1; n <= count; ++n) {
            const DemoFiles files = filesOf(n);
            const DemoEntry& entry = demoEntry(n);
            for (const auto& [name, bytes] :
                 {std::pair{entry.dataFile, &files.data}, std::pair{entry.reportFile, &files.report},
                  std::pair{entry.soundFile, &files.sound}}) {
                if (!bytes->isNull())
                    write(QString::fromLatin1(name.data(), qsizetype(name.size())), *bytes);
            }
        }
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
    QStringList reportLines() { return control<TReportList>(window(), "ListBox1")->lines().lines(); }

private:
    QTemporaryDir folder_;
    QString previous_;
    bool entered_ = false;
    std::unique_ptr<Application> program_;
};

}  // namespace tessary::testing
