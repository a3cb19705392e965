// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGINT end the program at once, whether or not a sound has been played: the audio
// initialisation must leave the signals as it found them.
#include "app/application.h"
#include "platform/sound/device_sound_service.h"
#include "sound/wav_fixtures.h"
#include "ui/lyd1.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace {

using tessary::sound::fixtures::Bytes;

// What the user did before the signal: the buttons clicked, by object name.
struct History {
    const char* name;
    std::vector<const char*> clicks;
};

const History histories[] = {
    {"NoSoundYet", {}},
    {"AfterADemo", {"Button1"}},
    {"AfterTheTone", {"Button12"}},
    {"AfterStop", {"Button1", "BitBtn1"}},
};

void PrintTo(const History& history, std::ostream* os)
{
    *os << history.name;
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::exit(5);
}

QByteArray aSecondOfTone()
{
    Bytes samples;
    for (int i = 0; i < 44100; ++i)
        tessary::sound::fixtures::putU16(samples, static_cast<unsigned>((i % 100 - 50) * 300) & 0xFFFF);
    const Bytes wav = tessary::sound::fixtures::pcm16Wav(samples, 1, 44100);
    return QByteArray(reinterpret_cast<const char*>(wav.data()), static_cast<qsizetype>(wav.size()));
}

// The child: the program with the real sound service in a folder holding demo 1's report and
// sound and the tone. After the clicks it signals itself; if it is still alive seconds later,
// it leaves with status 7, so that a surviving program fails the test instead of hanging it.
[[noreturn]] void runProgramAndSignal(const History& history, int signal)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    writeFile(QStringLiteral("demo1w.dat"), "Demo 1\r\nSound pressure level SPL(A): 61.5 dB\r\n");
    writeFile(QStringLiteral("demo1.wav"), aSecondOfTone());
    writeFile(QStringLiteral("tv440.wav"), aSecondOfTone());

    tessary::sound::DeviceSoundService service;
    tessary::Application program(service);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!program.mainWindow().isVisible())
            return;
        poll.stop();
        for (const char* name : history.clicks) {
            auto* button = program.mainWindow().findChild<QPushButton*>(QString::fromLatin1(name));
            if (button == nullptr)
                std::exit(6);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        ::kill(::getpid(), signal);
        QTimer::singleShot(5000, [] { std::exit(7); });
    });
    poll.start(10);
    program.run();
    std::exit(8);
}

class SignalDeathTest : public ::testing::TestWithParam<std::tuple<int, History>> {};

TEST_P(SignalDeathTest, EndsTheProgramAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto& [signal, history] = GetParam();
    EXPECT_EXIT(runProgramAndSignal(history, signal), ::testing::KilledBySignal(signal), "");
}

INSTANTIATE_TEST_SUITE_P(Shell, SignalDeathTest,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGINT), ::testing::ValuesIn(histories)),
                         [](const auto& testCase) {
                             const int signal = std::get<0>(testCase.param);
                             return std::string(signal == SIGTERM ? "Sigterm" : "Sigint") + "_"
                                    + std::get<1>(testCase.param).name;
                         });

}  // namespace
