// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A folder, a FIFO or a link to a device in the place of a demo file: the program neither hangs
// nor reads without end. A data file in that state is one that cannot be opened (its data set
// stays at zero and the loading goes on); a report or a sound gives "File access denied." before
// anything on screen changes.
#include "app/application.h"
#include "e2e/recording_sound_service.h"
#include "support/modal_catcher.h"
#include "support/fifo_release.h"
#include "support/program_in_folder.h"
#include "ui/lyd1.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using tessary::testing::ModalCatcher;
using tessary::testing::RecordingSoundService;

enum class Kind { Folder, Fifo, LinkToZero };

struct Case {
    const char* name;
    const char* file;  // the demo file replaced
    Kind kind;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

using tessary::testing::FifoRelease;

class NotAFile : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.entered());
        program_.writeDemos(2, [](int n) {
            // Data set n: one sample, pressure n.
            return tessary::testing::ProgramInFolder::DemoFiles{
                "1 1 1 4\r\n0.001 " + QByteArray::number(n) + " 0 0\r\n",
                "Report " + QByteArray::number(n) + "\r\nSPL(A): 6" + QByteArray::number(n) + ".0\r\n",
                "RIFF-demo-" + QByteArray::number(n)};
        });
        const std::string file = GetParam().file;
        std::filesystem::remove(file);
        switch (GetParam().kind) {
        case Kind::Folder: std::filesystem::create_directory(file); break;
        case Kind::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
        case Kind::LinkToZero: std::filesystem::create_symlink("/dev/zero", file); break;
        }
        release_ = std::make_unique<FifoRelease>(program_.filePath(QString::fromStdString(file)).toStdString());
        program_.start(service);
        window().showMaximized();  // runs the start-up loading
    }

    TFDEMOSOUND& window() { return program_.window(); }
    void click(const char* button) { program_.click(QString::fromLatin1(button)); }
    QStringList report() { return program_.reportLines(); }

    ModalCatcher catcher;
    RecordingSoundService service;

private:
    std::unique_ptr<FifoRelease> release_;
    tessary::testing::ProgramInFolder program_;
};

TEST_P(NotAFile, CannotBeOpened)
{
    const std::string file = GetParam().file;
    if (file == "demo1.mat") {
        EXPECT_TRUE(catcher.boxes().isEmpty());
        EXPECT_EQ(window().dataSets()[0]->GetElement(2, 1), 0.0);
        EXPECT_EQ(window().dataSets()[1]->GetElement(2, 1), 2.0) << "the loading went on";
        click("Button1");
        EXPECT_TRUE(catcher.boxes().isEmpty());
        EXPECT_EQ(service.requests.size(), 1);
        return;
    }
    click("Button2");
    const QStringList before = report();
    ASSERT_EQ(before.first(), "Report 2");
    click("Button1");
    EXPECT_EQ(catcher.texts(), QStringList({"File access denied."}));
    if (file == "demo1w.dat") {
        EXPECT_EQ(report(), before) << "nothing changed before the error";
    } else {
        EXPECT_EQ(report().first(), "Report 1") << "the earlier steps stand";
    }
    ASSERT_EQ(service.requests.size(), 1) << "the sound of demo 2 goes on";
    EXPECT_EQ(service.requests.back().image, "RIFF-demo-2");
}

INSTANTIATE_TEST_SUITE_P(
    Shell, NotAFile,
    ::testing::Values(Case{"DataFileFolder", "demo1.mat", Kind::Folder}, Case{"DataFileFifo", "demo1.mat", Kind::Fifo},
                      Case{"DataFileLinkToZero", "demo1.mat", Kind::LinkToZero},
                      Case{"ReportFolder", "demo1w.dat", Kind::Folder}, Case{"ReportFifo", "demo1w.dat", Kind::Fifo},
                      Case{"ReportLinkToZero", "demo1w.dat", Kind::LinkToZero},
                      Case{"SoundFolder", "demo1.wav", Kind::Folder}, Case{"SoundFifo", "demo1.wav", Kind::Fifo},
                      Case{"SoundLinkToZero", "demo1.wav", Kind::LinkToZero}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
