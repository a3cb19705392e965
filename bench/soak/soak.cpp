// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// soak <demo folder> [commands] [seed]
//
// Runs random commands (the eleven demos, the reference tone, Stop) on the real main window in a
// copy of the demo folder, with report and sound files removed and restored now and then, the
// sound through SDL (its dummy driver when SDL_AUDIODRIVER=dummy). Every error box must be one
// the missing files explain. Prints the resident memory and the bytes the program holds on the heap
// after the first 100 commands and at the end: resident memory also counts what the allocator keeps
// for reuse (under AddressSanitizer a good deal), the heap bytes only what is still allocated.
#include "app/application.h"
#include "bench/support/resident_memory.h"
#include "ui/shell/fonts.h"
#include "platform/sound/device_sound_service.h"
#include "support/modal_catcher.h"
#include "ui/lyd1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <malloc.h>
#include <random>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TESSARY_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARY_SOAK_ASAN 1
#endif
#endif

#ifdef TESSARY_SOAK_ASAN
// The sanitizer runtime's own count; its malloc statistics (mallinfo) are not kept.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using tessary::bench::residentKiB;

long heapKiB()
{
#ifdef TESSARY_SOAK_ASAN
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#endif
}

double percent(long from, long to)
{
    return 100.0 * double(to - from) / double(from);
}

}  // namespace

// fontconfig keeps caches that it never frees; they are not the program's leaks.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <demo folder> [commands] [seed]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    tessary::installFontSubstitutions();
    const int commands = argc > 2 ? std::atoi(argv[2]) : 10000;
    std::mt19937 random(argc > 3 ? unsigned(std::atoi(argv[3])) : 1u);

    const QDir source(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), QDir(work.path()).filePath(name));
    QDir::setCurrent(work.path());
    QDir spare(work.path());
    spare.mkdir(QStringLiteral(".spare"));

    tessary::sound::DeviceSoundService service;
    tessary::Application program(service);
    TFDEMOSOUND& window = program.mainWindow();
    window.showMaximized();
    tessary::testing::ModalCatcher catcher;

    const auto button = [&window](const QString& name) { return window.findChild<QPushButton*>(name); };
    long residentAfterHundred = 0, heapAfterHundred = 0;
    int unexpected = 0, expectedBoxes = 0;
    for (int i = 0; i < commands; ++i) {
        // Now and then a report or sound file goes missing, or comes back.
        if (random() % 10 == 0) {
            const int n = 1 + int(random() % 11);
            const QString name =
                random() % 2 ? QStringLiteral("demo%1w.dat").arg(n) : QStringLiteral("demo%1.wav").arg(n);
            // A missing file comes back; a present one goes with one chance in three, so that most
            // commands find their files.
            if (!QFile::exists(name))
                QFile::rename(".spare/" + name, name);
            else if (random() % 3 == 0)
                QFile::rename(name, ".spare/" + name);
        }
        const int choice = int(random() % 13);
        catcher.clear();
        if (choice < 11) {
            const int n = choice + 1;
            const bool reportThere = QFile::exists(QStringLiteral("demo%1w.dat").arg(n));
            const bool soundThere = QFile::exists(QStringLiteral("demo%1.wav").arg(n));
            QTest::mouseClick(button(QStringLiteral("Button%1").arg(n)), Qt::LeftButton);
            const int wanted = (reportThere && soundThere) ? 0 : 1;
            if (catcher.boxes().size() != wanted
                || (wanted && catcher.boxes().front().text != QLatin1String("File not found."))) {
                ++unexpected;
                std::fprintf(stderr, "command %d (demo %d): unexpected boxes: %s\n", i, n,
                             qPrintable(catcher.texts().join(QStringLiteral(" | "))));
            }
            expectedBoxes += wanted;
        } else {
            QTest::mouseClick(button(choice == 11 ? QStringLiteral("Button12") : QStringLiteral("BitBtn1")),
                              Qt::LeftButton);
            if (!catcher.boxes().isEmpty())
                ++unexpected;
        }
        QApplication::processEvents();
        if (i == 99) {
            residentAfterHundred = residentKiB();
            heapAfterHundred = heapKiB();
        }
    }
    const long residentAtEnd = residentKiB(), heapAtEnd = heapKiB();
    std::printf("commands: %d, expected error boxes: %d, unexpected: %d\n", commands, expectedBoxes, unexpected);
    std::printf("resident memory: %ld KiB after 100 commands, %ld KiB at the end (%+.1f %%)\n", residentAfterHundred,
                residentAtEnd, percent(residentAfterHundred, residentAtEnd));
    std::printf("heap in use:     %ld KiB after 100 commands, %ld KiB at the end (%+.1f %%)\n", heapAfterHundred,
                heapAtEnd, percent(heapAfterHundred, heapAtEnd));
    return unexpected == 0 ? 0 : 1;
}
