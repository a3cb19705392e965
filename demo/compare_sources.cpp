// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare_sources.h"

#include "data/byte_source.h"
#include "data/errors.h"
#include "data/matrix.h"
#include "data/matrix_text_reader.h"
#include "demo/catalogue.h"
#include "demo/explore_save.h"
#include "demo/in_memory_file.h"
#include "demo/player_listening_sound.h"
#include "demo/reference_tone_data.h"
#include "demo/report_list.h"
#include "demo/report_step.h"
#include "demo/trace_step.h"
#include "platform/sound/sound_file.h"
#include "sim/explore.h"
#include "sim/wave_calibration.h"

#include <stdexcept>

namespace tessary {

namespace {

// The shape of a demo data set, as the start-up loading makes it.
constexpr int kSampleRows = 4;
constexpr int kSampleColumns = 8192;

// The file is read in one go, with kMaxReportFileBytes as the bound passed to the read. A file
// that cannot be opened raises the error its open left behind.
std::string reportBytes(const std::string& fileName)
{
    FileByteSource file(fileName);
    if (!file.isOpen())
        throw InOutError::fromErrno(file.openError());
    const WholeFile whole = readWholeFile(file, kMaxReportFileBytes);
    // The size is passed along, so a zero byte inside the report does not cut it short. The string
    // copies the bytes, which go with `whole` when this returns.
    return {reinterpret_cast<const char*>(whole.bytes.get()), whole.size};
}

// Turns the null that loopedSoundOf() gives for an unplayable image into an exception, which keeps
// the rule that ComparedSound::sound is not null. `name` serves only the message.
std::shared_ptr<const LoopedSound> soundOf(std::span<const std::byte> image, const std::string& name)
{
    std::shared_ptr<const LoopedSound> sound = loopedSoundOf(image);
    if (!sound)
        throw std::runtime_error(name + " holds no sound the program can play");
    return sound;
}

std::shared_ptr<const LoopedSound> soundFile(const std::string& fileName)
{
    FileByteSource file(fileName);
    if (!file.isOpen())
        throw InOutError::fromErrno(file.openError());
    const std::optional<WholeFile> image = sound::readSoundFile(file);
    // A file that yields no image goes on as an empty span, so soundOf() is the one place that
    // decides what cannot be played.
    return soundOf(image ? image->view() : std::span<const std::byte>(), fileName);
}

// The calibration the sound's file states; without one, the demos' full scale, relative.
void calibrateFromFile(ComparedSound& compared)
{
    const std::optional<sim::WaveCalibration> stated =
        sim::calibrationOf(std::as_bytes(std::span(compared.sound->image)));
    compared.fullScale = stated ? stated->fullScale : sim::kSoundFullScale;
    compared.calibrated = stated.has_value();
}

}  // namespace

std::shared_ptr<const ComparedSound> demoComparedSound(int demoNumber, std::shared_ptr<const TMatrix> dataSet)
{
    const DemoEntry& demo = demoEntry(demoNumber);
    // Braced values are evaluated from left to right: when both files are unreadable, the sound's
    // error is the one raised.
    return std::make_shared<const ComparedSound>(
        ComparedSound{std::string(demo.caption), soundFile(std::string(demo.soundFile)),
                      reportBytes(std::string(demo.reportFile)), std::move(dataSet)});
}

std::shared_ptr<const ComparedSound> referenceToneComparedSound()
{
    std::shared_ptr<const LoopedSound> sound = soundFile(std::string(kReferenceTone.soundFile));
    ReferenceToneData tone = referenceToneData(std::as_bytes(std::span(sound->image)));
    ComparedSound compared{std::string(kReferenceTone.caption), std::move(sound), {}, std::move(tone.dataSet)};
    calibrateFromFile(compared);
    return std::make_shared<const ComparedSound>(std::move(compared));
}

std::shared_ptr<const ComparedSound> exploredComparedSound(const sim::ExploreResult& result,
                                                           std::shared_ptr<const TMatrix> dataSet)
{
    return std::make_shared<const ComparedSound>(
        ComparedSound{result.title, soundOf(std::as_bytes(std::span(result.files.sound)), result.title),
                      result.files.report, std::move(dataSet)});
}

std::shared_ptr<const ComparedSound> savedComparedSound(const std::filesystem::path& chosen)
{
    const std::vector<std::filesystem::path> files = demoFilesFor(chosen);
    auto dataSet = std::make_shared<TMatrix>(kSampleRows, kSampleColumns);
    if (!dataSet->LoadFromFile(files[0].string()))
        throw std::runtime_error(files[0].string() + " cannot be opened, or is no demo data set");
    ComparedSound compared{files[0].stem().string(), soundFile(files[2].string()), reportBytes(files[1].string()),
                           std::move(dataSet)};
    calibrateFromFile(compared);
    return std::make_shared<const ComparedSound>(std::move(compared));
}

Shown showCompared(const ComparedSound& compared, const DemoView& view)
{
    if (compared.report.empty()) {
        clearReportList(*view.reportList);
        clearTraces(*view.chart);
        Shown shown = shownOf(compared.dataSet, {QString::fromStdString(compared.label)});
        shown.calibrated = compared.calibrated;
        return shown;
    }
    InMemoryFile report(compared.report);
    showReport(report, *view.reportList, *view.levelReadOut);
    traceStep(compared.dataSet.get(), *view.chart, view.chartAxisTitles);
    Shown shown = shownOf(compared.dataSet, view.reportList->lines().lines());
    shown.calibrated = compared.calibrated;
    return shown;
}

}  // namespace tessary
