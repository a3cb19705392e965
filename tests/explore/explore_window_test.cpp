// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer in the real program: opened from the menu, driven through its controls, its
// results shown in the main window and played, and saved as files the program reads back.
#include "app/application.h"
#include "data/byte_source.h"
#include "data/matrix.h"
#include "data/safe_write.h"
#include "demo/compare_sources.h"
#include "demo/explore_engine.h"
#include "demo/explore_save.h"
#include "demo/report_list.h"
#include "demo/report_step.h"
#include "demo/run_up_controller.h"
#include "platform/chart/chart_view.h"
#include "sim/demo_model.h"
#include "sim/explore.h"
#include "sim/report_file.h"
#include "sim/stator_mode.h"
#include "sim/wave_file.h"
#include "support/process_until.h"
#include "support/find_control.h"
#include "support/modal_catcher.h"
#include "support/program_in_folder.h"
#include "campbell/positioned_sound_service.h"
#include "ui/campbell.h"
#include "ui/campbell_diagram.h"
#include "ui/campbell_presenter.h"
#include "ui/explore.h"
#include "ui/lyd1.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QtCharts/QLineSeries>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

using tessary::sound::SND_ASYNC;
using tessary::sound::SND_LOOP;
using tessary::sound::SND_MEMORY;
using tessary::testing::control;
using tessary::testing::ModalCatcher;
using tessary::testing::PositionedSoundService;
namespace sim = tessary::sim;

namespace {

using tessary::testing::processUntil;

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The level read-out's text for a generated level: the five characters after the report's colon.
QString levelText(double level)
{
    const std::string line = sim::levelLine(level, sim::DemoModel::kListeningDistance);
    return QString::fromStdString(line.substr(line.find(':') + 1, 5));
}

class ExplorerInProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.entered());  // an empty demo folder: nothing to load
        program_.start(service);
        // The main window stays unshown: its first showing paints the start-up window's pictures,
        // which Qt converts on its own pooled threads with a synchronisation ThreadSanitizer cannot
        // see. Its controls take the explorer's results all the same.
        openExplorer();
        ASSERT_TRUE(explorer_->isVisible());
    }
    TFDEMOSOUND& window() { return program_.window(); }
    TFexplore& explorer() { return *explorer_; }
    void click(const QString& button) { program_.click(button); }
    // Ends the program and starts it again on the same folder, with the explorer not yet opened.
    void restart()
    {
        explorer_ = nullptr;
        program_.end();
        program_.start(service);
    }
    void openExplorer()
    {
        control<QAction>(window(), "Explore1")->trigger();
        explorer_ = window().findChild<TFexplore*>();
        ASSERT_NE(explorer_, nullptr);
    }
    QString status() { return control<QLabel>(explorer(), "status")->text(); }
    QString level() { return control<QLabel>(window(), "Panel2")->text(); }
    QStringList report() { return program_.reportLines(); }
    std::filesystem::path filePath(const QString& name) const { return program_.filePath(name).toStdString(); }
    // Waits for the next result to be shown after `shownBefore` results.
    bool waitForShown(int shownBefore)
    {
        return processUntil([&] { return shownCount_ > shownBefore; });
    }

    // Picks the start demo in the combo box with the keyboard, a step at a time, as a user would.
    void startFromWithKeys(int demo)
    {
        auto* combo = control<QComboBox>(explorer(), "startFrom");
        combo->setFocus();
        while (combo->currentIndex() < demo - 1)
            QTest::keyClick(combo, Qt::Key_Down);
    }

    void countShown()
    {
        QObject::connect(&explorer(), &TFexplore::resultShown, &explorer(), [this] { ++shownCount_; });
    }

    PositionedSoundService service;
    ModalCatcher catcher;
    int shownCount_ = 0;

private:
    tessary::testing::ProgramInFolder program_;
    TFexplore* explorer_ = nullptr;
};

constexpr unsigned DemoFlags = SND_ASYNC | SND_MEMORY | SND_LOOP;

TEST_F(ExplorerInProgram, ZeroVoltageLoopOnDemo9LowersTheLevelAsDemo10DoesAndReplacesTheSound)
{
    countShown();
    const sim::DemoModel model;
    const double level9 = model.compute(sim::demoDefinition(9)).sound.levelA;
    const double level10 = model.compute(sim::demoDefinition(10)).sound.levelA;

    startFromWithKeys(9);
    ASSERT_TRUE(waitForShown(0));
    EXPECT_TRUE(status().startsWith("Done in")) << status().toStdString();
    EXPECT_EQ(level(), levelText(level9));
    EXPECT_EQ(report().front(), "Demo 9: Single pulse, 3000 rpm");
    ASSERT_FALSE(service.requests.isEmpty());
    const QByteArray demo9Sound = service.requests.back().image;
    EXPECT_EQ(service.requests.back().flags, DemoFlags);

    QTest::mouseClick(control<QCheckBox>(explorer(), "zeroVoltageLoop"), Qt::LeftButton);
    ASSERT_TRUE(waitForShown(shownCount_));
    const auto shown = explorer().shownResult();
    ASSERT_TRUE(shown->settings.zeroVoltageLoop);
    const double levelLoop = shown->demo.sound.levelA;
    EXPECT_EQ(level(), levelText(levelLoop));
    // Demo 10 turns on a degree later for the same torque; the drop is the loop's all the same.
    EXPECT_LT(levelLoop, level9 - 3.0);
    EXPECT_NEAR(levelLoop, level10, 1.5);
    EXPECT_EQ(report().front(), "Demo 9: Explored from demo 9: 3000 rpm, single pulse, zero-voltage loop");

    const auto& request = service.requests.back();
    EXPECT_EQ(request.flags, DemoFlags);
    EXPECT_EQ(request.image, QByteArray::fromStdString(shown->files.sound));
    EXPECT_NE(request.image, demo9Sound);
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

// The spectrum window follows the main window's announcements: an explored drive is announced as a
// demo is, with the data set the chart was drawn from and the report as listed.
TEST_F(ExplorerInProgram, AResultIsAnnouncedAsADemoIs)
{
    countShown();
    const TMatrix* announced = nullptr;
    tessary::Shown announcedShown;
    QObject::connect(&window(), &TFDEMOSOUND::dataSetShown, &window(), [&](const tessary::Shown& shown) {
        announced = shown.dataSet.get();
        announcedShown = shown;
    });
    startFromWithKeys(3);
    ASSERT_TRUE(waitForShown(0));
    ASSERT_NE(announced, nullptr);
    EXPECT_EQ(announced, explorer().shownDataSet());
    const QStringList listed = report();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(announcedShown.reportLineCount, listed.size());
    EXPECT_EQ(announcedShown.title(), listed.front());
    const auto* pressure = control<TChartView>(window(), "Chart1")->Sound_pressure();
    ASSERT_EQ(pressure->count(), 819);
    EXPECT_EQ(pressure->at(400).y(), announced->GetElement(2, 4010));
}

TEST_F(ExplorerInProgram, FluxBeyondTheTablesKeepsTheLastResultPlaying)
{
    countShown();
    explorer().startFrom(9);
    ASSERT_TRUE(waitForShown(0));
    const QStringList reportBefore = report();
    const QString levelBefore = level();
    const auto requestsBefore = service.requests.size();

    control<QDoubleSpinBox>(explorer(), "speedSpin")->setValue(500);
    ASSERT_TRUE(processUntil([&] { return status().contains("magnetisation tables"); }));
    EXPECT_EQ(status(), "phase flux beyond the magnetisation tables; the last result stays");
    EXPECT_EQ(report(), reportBefore);
    EXPECT_EQ(level(), levelBefore);
    EXPECT_EQ(service.requests.size(), requestsBefore) << "the sound goes on";
    EXPECT_EQ(explorer().shownResult()->settings.speed, 3000.0);
}

// A value typed beyond its range is held at the limit that applies now, the note says so, and
// the range column shows that limit; the angles limit each other.
TEST_F(ExplorerInProgram, TypedValuesBeyondTheirRangeAreHeldAtTheLimitThatAppliesNow)
{
    auto* off = control<QDoubleSpinBox>(explorer(), "turnOffSpin");
    auto* onRange = control<QLabel>(explorer(), "turnOnRange");
    auto* note = control<QLabel>(explorer(), "rangeNote");
    const auto type = [](QDoubleSpinBox* spin, const char* text) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(text));
        QTest::keyClick(spin, Qt::Key_Return);
    };
    EXPECT_EQ(off->value(), 36.0) << "demo 1's turn-off";
    EXPECT_EQ(onRange->text(), "0.0 to 35.0 deg, before turn-off");

    struct Case {
        const char* spin;
        const char* typed;
        double taken;
        const char* noteStart;  // empty: no note
    };
    for (const Case& c : {Case{"speedSpin", "9999", 6000.0, "Speed 9999 is outside 100 to 6000 rpm: 6000 rpm is used"},
                          Case{"speedSpin", "50", 100.0, "Speed 50 is outside"}, Case{"speedSpin", "2700", 2700.0, ""},
                          Case{"turnOnSpin", "38", 35.0, "Turn-on angle 38 is outside 0.0 to 35.0 deg"},
                          Case{"turnOffSpin", "20", 36.0, "Turn-off angle 20 is outside 36.0 to 60.0 deg"},
                          Case{"turnOnSpin", "4", 4.0, ""}, Case{"turnOffSpin", "20", 20.0, ""},
                          Case{"yokeSpin", "7", 3.0, "Stator yoke 7 is outside"}}) {
        SCOPED_TRACE(std::string(c.spin) + " " + c.typed);
        auto* spin = control<QDoubleSpinBox>(explorer(), c.spin);
        type(spin, c.typed);
        EXPECT_EQ(spin->value(), c.taken);
        if (*c.noteStart)
            EXPECT_TRUE(note->text().startsWith(QString::fromLatin1(c.noteStart))) << note->text().toStdString();
        else
            EXPECT_TRUE(note->text().isEmpty()) << note->text().toStdString();
    }
    EXPECT_EQ(onRange->text(), "0.0 to 19.0 deg, before turn-off") << "turn-off is now 20";
    EXPECT_EQ(control<QLabel>(explorer(), "turnOffRange")->text(), "5.0 to 60.0 deg, after turn-on");
    EXPECT_EQ(explorer().settings().speed, 2700.0);
    EXPECT_NO_THROW(sim::checkSettings(explorer().settings()));
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

TEST_F(ExplorerInProgram, EveryDemoComesBackUnchangedThroughTheControls)
{
    // Unchanged settings are the demo itself: its title in the report and its files' bytes.
    for (int demo = 1; demo <= 11; ++demo) {
        explorer().startFrom(demo);
        EXPECT_EQ(explorer().settings(), sim::demoSettings(demo)) << "demo " << demo;
    }
}

TEST_F(ExplorerInProgram, SavedFilesLoadBackAsTheShownData)
{
    countShown();
    explorer().startFrom(6);
    control<QDoubleSpinBox>(explorer(), "speedSpin")->setValue(1500);
    ASSERT_TRUE(processUntil([&] { return shownCount_ > 0 && explorer().shownResult()->settings.speed == 1500.0; }));
    const auto shown = explorer().shownResult();

    const std::filesystem::path chosen = filePath("saved/demo6.mat");
    std::filesystem::create_directories(chosen.parent_path());
    ASSERT_TRUE(explorer().saveResultAs(QString::fromStdString(chosen.string())));
    EXPECT_TRUE(catcher.boxes().isEmpty());

    // The report, through the report step, as the list and the read-out show it.
    TReportList list;
    QLabel readOut;
    tessary::reportStep((chosen.parent_path() / "demo6w.dat").string(), list, readOut);
    QStringList saved = list.lines().lines();
    ASSERT_GE(saved.size(), 2);
    EXPECT_TRUE(saved.takeAt(1).startsWith("Explorer settings :")) << "the settings follow the title";
    EXPECT_EQ(saved, report());
    EXPECT_EQ(readOut.text(), level());
    // The data set, through the matrix reader, as the chart plots it.
    TMatrix dataSet(4, 8192);
    ASSERT_TRUE(dataSet.LoadFromFile(chosen.string()));
    const auto* pressure = control<TChartView>(window(), "Chart1")->Sound_pressure();
    ASSERT_EQ(pressure->count(), 819);
    for (int i : {0, 400, 818}) {
        EXPECT_EQ(pressure->at(i).x(), dataSet.GetElement(1, 10 * (i + 1)) * 1000.0);
        EXPECT_EQ(pressure->at(i).y(), dataSet.GetElement(2, 10 * (i + 1)));
    }
    // The sound, byte for byte what was played.
    EXPECT_EQ(QByteArray::fromStdString(readBytes(chosen.parent_path() / "demo6.wav")), service.requests.back().image);
    // Compare reads the saved set as the explored drive it is: calibrated, at the demos' full scale.
    // The same samples in a WAV of the user's own, which states nothing, give relative figures.
    const auto compared = tessary::savedComparedSound(chosen);
    EXPECT_EQ(compared->fullScale, sim::kSoundFullScale);
    EXPECT_TRUE(tessary::loopFigures(*compared).calibrated);
    std::vector<std::int16_t> samples;
    for (const float sample : compared->sound->samples)
        samples.push_back(static_cast<std::int16_t>(std::lround(sample * 32768.0f)));
    tessary::writeFileSafely(chosen.parent_path() / "demo6.wav", sim::waveFileBytes(samples));
    const auto unstated = tessary::savedComparedSound(chosen);
    EXPECT_EQ(unstated->sound->samples, compared->sound->samples);
    EXPECT_FALSE(tessary::loopFigures(*unstated).calibrated);

    // A second save asks first; the default answer is no, and the files stay.
    const auto written = std::filesystem::last_write_time(chosen);
    std::filesystem::remove(chosen.parent_path() / "demo6.wav");
    EXPECT_FALSE(explorer().saveResultAs(QString::fromStdString(chosen.string())));
    ASSERT_EQ(catcher.boxes().size(), 1);
    EXPECT_TRUE(catcher.boxes().front().text.startsWith("Replace these files?"));
    EXPECT_TRUE(catcher.boxes().front().text.contains("demos take the new files at its next start"));
    EXPECT_TRUE(catcher.boxes().front().text.contains("demo6w.dat"));
    EXPECT_FALSE(catcher.boxes().front().text.contains("demo6.wav")) << "only files that exist are named";
    EXPECT_EQ(std::filesystem::last_write_time(chosen), written);
    EXPECT_FALSE(std::filesystem::exists(chosen.parent_path() / "demo6.wav"));

    // A failed save says so in the status line too, in place of the earlier "Saved as".
    catcher.clear();
    const std::filesystem::path nowhere = filePath("missing/demo6.mat");
    EXPECT_FALSE(explorer().saveResultAs(QString::fromStdString(nowhere.string())));
    ASSERT_EQ(catcher.boxes().size(), 1);
    const QString reason =
        QStringLiteral("Cannot write \"%1\": No such file or directory").arg(QString::fromStdString(nowhere.string()));
    EXPECT_EQ(catcher.boxes().front().text, reason + ".");
    EXPECT_EQ(status(), QStringLiteral("Not saved: ") + reason);
}

// The angles go through degrees in the report, which gives them back to the last bit or so.
void expectSameSettings(const sim::ExploreSettings& got, const sim::ExploreSettings& wanted)
{
    EXPECT_EQ(got.speed, wanted.speed);
    EXPECT_EQ(got.control.mode, wanted.control.mode);
    EXPECT_EQ(got.control.currentReference, wanted.control.currentReference);
    EXPECT_EQ(got.control.currentBand, wanted.control.currentBand);
    EXPECT_EQ(got.control.switchingFrequency, wanted.control.switchingFrequency);
    EXPECT_EQ(got.control.dutyRatio, wanted.control.dutyRatio);
    EXPECT_EQ(got.control.hardChopping, wanted.control.hardChopping);
    EXPECT_NEAR(got.control.turnOnAngle, wanted.control.turnOnAngle, 1e-12);
    EXPECT_NEAR(got.control.turnOffAngle, wanted.control.turnOffAngle, 1e-12);
    EXPECT_EQ(got.zeroVoltageLoop, wanted.zeroVoltageLoop);
    EXPECT_EQ(got.yokeFactor, wanted.yokeFactor);
    EXPECT_EQ(got.startDemo, wanted.startDemo);
}

// Saved as demo 5 into the demo folder, an explored drive is demo 5 after the next start: the
// button lists its report under that name, and the explorer starts from its settings.
TEST_F(ExplorerInProgram, FilesSavedAsADemoAreThatDemoAfterARestart)
{
    countShown();
    explorer().startFrom(1);
    control<QDoubleSpinBox>(explorer(), "speedSpin")->setValue(2700);
    ASSERT_TRUE(processUntil([&] { return shownCount_ > 0 && explorer().shownResult()->settings.speed == 2700.0; }));
    sim::ExploreSettings explored = explorer().shownResult()->settings;
    const QString title = QString::fromStdString(explorer().shownResult()->title);
    ASSERT_TRUE(title.startsWith("Explored from demo 1: 2700 rpm")) << title.toStdString();
    ASSERT_TRUE(explorer().saveResultAs(QDir::current().filePath("demo5.mat")));

    restart();
    click("Button5");
    ASSERT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join(' ').toStdString();
    ASSERT_FALSE(report().isEmpty());
    EXPECT_EQ(report().front(), "Demo 5: " + title);

    explored.startDemo = 5;
    openExplorer();  // it follows the demo on show
    expectSameSettings(explorer().settings(), explored);
    startFromWithKeys(1);
    startFromWithKeys(5);
    expectSameSettings(explorer().settings(), explored);
    EXPECT_EQ(control<QLabel>(explorer(), "speedStart")->text(), "demo 5: 2700 rpm");
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

TEST_F(ExplorerInProgram, ClosingTheWindowLeavesTheSoundAndTheMainWindow)
{
    countShown();
    explorer().startFrom(2);
    ASSERT_TRUE(waitForShown(0));
    const auto requests = service.requests.size();
    const QStringList shownReport = report();
    explorer().close();
    QCoreApplication::processEvents();  // whatever the closing queued
    EXPECT_EQ(service.requests.size(), requests);
    EXPECT_EQ(report(), shownReport);
    // Reopened, it is the same window with its settings.
    control<QAction>(window(), "Explore1")->trigger();
    EXPECT_EQ(window().findChildren<TFexplore*>().size(), 1);
    EXPECT_EQ(explorer().settings(), sim::demoSettings(2));
}

TEST_F(ExplorerInProgram, AMainWindowCommandAfterAChangeWins)
{
    countShown();
    control<QDoubleSpinBox>(explorer(), "speedSpin")->setValue(2500);
    QTest::mouseClick(control<QPushButton>(window(), "BitBtn1"), Qt::LeftButton);  // Stop
    const auto requests = service.requests.size();
    // As when the debounce runs out: the change was dropped, so nothing goes to the worker.
    QSignalSpy computing(&explorer().engine(), &tessary::ExploreEngine::computing);
    explorer().engine().submitPending();
    EXPECT_EQ(computing.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownCount_, 0);
    EXPECT_EQ(service.requests.size(), requests) << "nothing plays after the stop";
    EXPECT_TRUE(status().startsWith("Not computed")) << status().toStdString();
    EXPECT_EQ(explorer().engine().computationsStarted(), 0);
}

TEST_F(ExplorerInProgram, TheProgramEndsWithAComputationUnderWay)
{
    explorer().startFrom(3);
    control<QDoubleSpinBox>(explorer(), "speedSpin")->setValue(100);  // some seconds of work
    ASSERT_TRUE(processUntil([&] { return explorer().engine().computationsStarted() >= 1; }));
    // TearDown ends the program: the worker is told to stop and joined.
}

// Closed while a change is computed, the window abandons it and its controls go back to what is
// shown; opened again, it says what plays rather than "Computing..." for good.
TEST_F(ExplorerInProgram, ClosedDuringAComputationItShowsWhatIsOnShowWhenOpenedAgain)
{
    countShown();
    explorer().startFrom(4);
    ASSERT_TRUE(waitForShown(0));
    const auto shown = explorer().shownResult();
    control<QDoubleSpinBox>(explorer(), "speedSpin")->setValue(130);
    ASSERT_EQ(status(), "Computing...");
    explorer().close();
    control<QAction>(window(), "Explore1")->trigger();
    EXPECT_NE(status(), "Computing...");
    EXPECT_EQ(control<QDoubleSpinBox>(explorer(), "speedSpin")->value(), 500.0);
    EXPECT_EQ(explorer().settings(), shown->settings);
    EXPECT_EQ(explorer().shownResult(), shown);
}

// The demo on show is where the explorer starts: its controls, Start from and the run-up take the
// drive that is heard, without computing it again.
TEST_F(ExplorerInProgram, TheControlsFollowTheDemoOnShow)
{
    const sim::DemoModel model;
    const auto demo9 = sim::computeExplore(model, sim::demoSettings(9));
    tessary::testing::ProgramInFolder::write("demo9w.dat", QByteArray::fromStdString(demo9->files.report));
    tessary::testing::ProgramInFolder::write("demo9.wav", QByteArray::fromStdString(demo9->files.sound));
    QTest::mouseClick(control<QPushButton>(window(), "Button9"), Qt::LeftButton);
    ASSERT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join(' ').toStdString();
    EXPECT_EQ(explorer().settings(), sim::demoSettings(9));
    EXPECT_EQ(control<QComboBox>(explorer(), "startFrom")->currentData().toInt(), 9);
    EXPECT_EQ(control<QComboBox>(explorer(), "controlMode")->currentData().toInt(),
              static_cast<int>(sim::ControlMode::SinglePulse));
    EXPECT_EQ(explorer().suggestedSavePath(), QDir::current().filePath("demo9.mat"));
    EXPECT_EQ(explorer().engine().computationsStarted(), 0) << "what is heard is not computed again";
}

TEST_F(ExplorerInProgram, EscClosesTheWindow)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&explorer()));
    QTest::keyClick(&explorer(), Qt::Key_Escape);
    EXPECT_FALSE(explorer().isVisible());
}

// What a screen reader finds: every control that holds a setting is named after its row label,
// which is its label (the buddy relation), and gives its value.
TEST_F(ExplorerInProgram, EveryControlIsNamedAfterItsRowLabelAndReadsItsValue)
{
    QStringList tree;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (!node || !node->isValid())
            return;
        QString line =
            QString(depth * 2, ' ') + QString::number(node->role(), 16) + " \"" + node->text(QAccessible::Name) + "\"";
        if (node->valueInterface())
            line += " = " + node->valueInterface()->currentValue().toString();
        else if (!node->text(QAccessible::Value).isEmpty())
            line += " = " + node->text(QAccessible::Value);
        tree << line;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(&explorer()), 0);
    RecordProperty("accessibility_tree", tree.join('\n').toStdString());

    struct Row {
        const char* label;
        std::vector<const char*> controls;
    };
    for (const Row& row :
         {Row{"speedLabel", {"speedSpin", "speedSlider"}}, Row{"startFromLabel", {"startFrom"}},
          Row{"controlLabel", {"controlMode"}}, Row{"referenceLabel", {"referenceSpin"}},
          Row{"bandLabel", {"bandSpin"}}, Row{"frequencyLabel", {"frequencySpin"}}, Row{"dutyLabel", {"dutySpin"}},
          Row{"turnOnLabel", {"turnOnSpin"}}, Row{"turnOffLabel", {"turnOffSpin"}},
          Row{"zeroVoltageLabel", {"zeroVoltageLoop"}}, Row{"yokeLabel", {"yokeSpin", "yokeSlider"}}}) {
        auto* label = control<QLabel>(explorer(), row.label);
        for (const char* name : row.controls) {
            SCOPED_TRACE(name);
            QWidget* widget = explorer().findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(widget, nullptr);
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(node, nullptr);
            // On Linux a combo box gives its current item as its name, as AT-SPI expects; the
            // label relation below names it.
            if (auto* combo = qobject_cast<QComboBox*>(widget))
                EXPECT_EQ(node->text(QAccessible::Name), combo->currentText());
            else
                EXPECT_EQ(node->text(QAccessible::Name), label->text());
            if (auto* value = node->valueInterface()) {
                EXPECT_TRUE(value->currentValue().isValid());
            }
        }
        QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(label->buddy());
        ASSERT_NE(labelled, nullptr) << row.label << " has a buddy";
        const auto relations = labelled->relations(QAccessible::Label);
        EXPECT_TRUE(std::any_of(relations.begin(), relations.end(),
                                [&](const auto& relation) { return relation.first->object() == label; }))
            << row.label << " labels its control";
    }
}

// A second of sweep instead of twelve: the same path through the program, quicker.
sim::RunUpSettings quickRunUp()
{
    sim::RunUpSettings settings;
    settings.sweep.startSpeed = 1000.0;
    settings.sweep.endSpeed = 2000.0;
    settings.sweep.duration = 0.3;
    return settings;
}

// The Run-up command sweeps what the controls hold and plays the sweep once; the run-up window's
// cursor follows that sound, also with the explorer closed, until a main window command or an
// explorer result replaces it.
TEST_F(ExplorerInProgram, RunUpSweepsTheShownSettingsAndItsCursorLeavesForOtherSounds)
{
    countShown();
    explorer().setRunUpSettings(quickRunUp());
    tessary::RunUpPresenter& runUp = explorer().runUp();
    QSignalSpy finished(&runUp.controller(), &tessary::RunUpController::finished);
    control<QDoubleSpinBox>(explorer(), "yokeSpin")->setValue(2.0);
    ASSERT_TRUE(waitForShown(0));  // so that no explorer result lands after the run-up's sound
    service.position = 0.2;

    const std::vector<std::pair<const char*, std::function<void()>>> replacements{
        {"Stop", [&] { QTest::mouseClick(control<QPushButton>(window(), "BitBtn1"), Qt::LeftButton); }},
        {"an explorer result",
         [&] {
             const int shown = shownCount_;
             explorer().show();
             control<QDoubleSpinBox>(explorer(), "speedSpin")->setValue(2500);
             ASSERT_TRUE(waitForShown(shown));
         }},
    };
    for (const auto& [name, replace] : replacements) {
        SCOPED_TRACE(name);
        explorer().show();
        QTest::mouseClick(control<QPushButton>(explorer(), "runUpButton"), Qt::LeftButton);
        EXPECT_TRUE(runUp.controller().computing());
        explorer().close();  // the run-up goes on
        ASSERT_TRUE(finished.wait(60000));
        ASSERT_TRUE(finished.back().front().toBool());
        ASSERT_NE(runUp.window(), nullptr);
        TFcampbell& runUpWindow = *runUp.window();
        EXPECT_TRUE(runUpWindow.isVisible());

        const tessary::CampbellDiagram* diagram = runUpWindow.diagram();
        ASSERT_NE(diagram, nullptr);
        EXPECT_LT(diagram->lowestSpeed(), 1200.0);
        EXPECT_GT(diagram->highestSpeed(), 1700.0);
        // The doubled yoke's stator, not the standard one, rings in the diagram.
        const sim::StatorMode thick =
            sim::ovalisingMode(sim::statorModes(sim::withYokeFactor(sim::StatorGeometry{}, 2.0)));
        const sim::StatorMode standard = sim::ovalisingMode(sim::statorModes(sim::StatorGeometry{}));
        ASSERT_NE(thick.naturalFrequency(), standard.naturalFrequency());
        const auto ovalising = std::find_if(diagram->modes().begin(), diagram->modes().end(),
                                            [&](const auto& mode) { return mode.order == thick.order; });
        ASSERT_NE(ovalising, diagram->modes().end());
        EXPECT_DOUBLE_EQ(ovalising->frequency, thick.naturalFrequency());

        ASSERT_FALSE(service.requests.isEmpty());
        const auto& request = service.requests.back();
        EXPECT_EQ(request.flags, SND_ASYNC | SND_MEMORY) << "played once: no SND_LOOP";
        EXPECT_TRUE(request.image.startsWith("RIFF"));
        EXPECT_EQ(runUp.controller().playedSeconds(), 0.2);
        runUpWindow.followPlayback();
        EXPECT_TRUE(runUpWindow.cursorSpeed().has_value());

        replace();
        EXPECT_FALSE(runUp.controller().playedSeconds()) << "the service plays on, but another sound";
        runUpWindow.followPlayback();
        EXPECT_FALSE(runUpWindow.cursorSpeed().has_value());
    }
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

TEST_F(ExplorerInProgram, TheProgramEndsWithARunUpUnderWay)
{
    QTest::mouseClick(control<QPushButton>(explorer(), "runUpButton"), Qt::LeftButton);  // twelve seconds' sweep
    ASSERT_TRUE(explorer().runUp().controller().computing());
    // TearDown ends the program: the run-up is cancelled and its worker joined.
}

TEST(DemoFileSave, ADemosNameGivesItsNumber)
{
    const std::pair<const char*, std::optional<int>> cases[] = {{"/d/demo5.mat", 5},
                                                                {"/d/demo11.wav", 11},
                                                                {"demo1", 1},
                                                                {"/d/demo12.mat", std::nullopt},
                                                                {"/d/Demo5.mat", std::nullopt},
                                                                {"/d/demo5w.dat", std::nullopt},
                                                                {"/d/other.mat", std::nullopt}};
    for (const auto& [chosen, demo] : cases)
        EXPECT_EQ(tessary::demoNumberOf(chosen), demo) << chosen;
}

TEST(DemoFileSave, TheSavedReportIsTitledAsTheDemoAndCarriesItsSettings)
{
    sim::ExploreSettings settings = sim::demoSettings(8);
    settings.speed = 2700.5;
    const std::string settingsLine = tessary::settingsLine(settings);
    struct Case {
        const char* report;
        std::optional<int> savedAs;
        std::string saved;
    };
    const Case cases[] = {
        {"Demo 8: Explored from demo 8: 2700 rpm\r\nSPL(A) at 1 m      :72.4 dB(A)\r\n", 5,
         "Demo 5: Explored from demo 8: 2700 rpm\r\n" + settingsLine + "\r\nSPL(A) at 1 m      :72.4 dB(A)\r\n"},
        {"Demo 8: Voltage PWM\r\n", std::nullopt, "Demo 8: Voltage PWM\r\n" + settingsLine + "\r\n"},
        {"A drive\r\nend", 11, "Demo 11: A drive\r\n" + settingsLine + "\r\nend"},
        {"Demo x: A drive", 2, "Demo 2: Demo x: A drive\r\n" + settingsLine + "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tessary::savedReport(c.report, c.savedAs, settings), c.saved) << c.report;
}

TEST(DemoFileSave, SettingsReadBackAsTheyWereSavedAndOnlyThen)
{
    for (int demo = 1; demo <= 11; ++demo) {
        SCOPED_TRACE(demo);
        sim::ExploreSettings settings = sim::demoSettings(demo);
        settings.speed += 0.1;
        settings.startDemo = 3;
        const auto back = tessary::settingsOfLine(tessary::settingsLine(settings), 3);
        ASSERT_TRUE(back.has_value());
        expectSameSettings(*back, settings);
    }
    const std::string line = tessary::settingsLine(sim::demoSettings(2));
    // The line with one word's value changed, or the word left out.
    const auto with = [&](const std::string& key, std::optional<std::string> value) {
        std::string changed = line;
        const std::size_t start = changed.find(" " + key + "=");
        const std::size_t end = std::min(changed.find(' ', start + 1), changed.size());
        changed.replace(start, end - start, value ? " " + key + "=" + *value : "");
        return changed;
    };
    const std::pair<std::string, std::string> refused[] = {
        {"another label", "Other" + line.substr(line.find(' '))},
        {"a missing setting", with("duty", std::nullopt)},
        {"a setting twice", line + " yoke=2"},
        {"a word without a value", line + " loud"},
        {"not a number", with("speed", "2000x")},
        {"out of range", with("yoke", "40")},
        {"an unknown control", with("control", "magic")},
        {"infinity", with("speed", "inf")},
        {"a switch neither on nor off", with("hard-chopping", "yes")},
    };
    for (const auto& [name, text] : refused)
        EXPECT_FALSE(tessary::settingsOfLine(text, 2).has_value()) << name << ": " << text;
}

TEST(DemoFileSave, TheThreeNamesComeFromTheStemWhateverTheExtension)
{
    const std::filesystem::path folder = "/some/folder";
    for (const char* chosen : {"other", "other.mat", "other.wav", "other.dat", "other.MAT"}) {
        const auto files = tessary::demoFilesFor(folder / chosen);
        ASSERT_EQ(files.size(), 3u);
        EXPECT_EQ(files[0], folder / "other.mat") << chosen;
        EXPECT_EQ(files[1], folder / "otherw.dat") << chosen;
        EXPECT_EQ(files[2], folder / "other.wav") << chosen;
    }
}

TEST(DemoFileSave, ReplacesOnlyWhenAllowedAndLeavesNoTemporaryFiles)
{
    QTemporaryDir folder;
    const std::filesystem::path chosen = std::filesystem::path(folder.path().toStdString()) / "mine";
    const sim::DemoFileContents first{"1 1 1 1\r\n0\r\n", "Demo\r\n", "RIFF1"};
    const sim::DemoFileContents second{"1 1 1 1\r\n2\r\n", "Demo 2\r\n", "RIFF2"};
    int asked = 0;
    const auto yes = [&asked](const std::vector<std::filesystem::path>& existing) {
        ++asked;
        EXPECT_EQ(existing.size(), 3u);
        return true;
    };
    ASSERT_TRUE(tessary::saveDemoFiles(chosen, first, yes));
    EXPECT_EQ(asked, 0) << "nothing to replace yet";
    ASSERT_TRUE(tessary::saveDemoFiles(chosen, second, yes));
    EXPECT_EQ(asked, 1);
    const std::filesystem::path base = chosen.parent_path();
    EXPECT_EQ(readBytes(base / "mine.mat"), second.matrix);
    EXPECT_EQ(readBytes(base / "minew.dat"), second.report);
    EXPECT_EQ(readBytes(base / "mine.wav"), second.sound);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base), {}), 3) << "no temporary file left";
    EXPECT_THROW(tessary::saveDemoFiles(base / "missing" / "demo1.mat", first, yes), std::runtime_error);
}

TEST(DemoFileSave, AThirdFileThatCannotBeWrittenLeavesTheOldSetWhole)
{
    QTemporaryDir folder;
    const std::filesystem::path base = folder.path().toStdString();
    const sim::DemoFileContents old{"1 1 1 1\r\n0\r\n", "Demo\r\n", "RIFF1"};
    const auto yes = [](const std::vector<std::filesystem::path>&) { return true; };
    ASSERT_TRUE(tessary::saveDemoFiles(base / "demo7.mat", old, yes));
    std::filesystem::remove(base / "demo7.wav");
    std::filesystem::create_directory(base / "demo7.wav");
    try {
        tessary::saveDemoFiles(base / "demo7.mat", {"1 1 1 1\r\n2\r\n", "Demo 2\r\n", "RIFF2"}, yes);
        ADD_FAILURE() << "a folder in the sound's place was overwritten";
    } catch (const tessary::WriteError& error) {
        EXPECT_EQ(error.message(), "Cannot write \"" + (base / "demo7.wav").string() + "\": Is a directory");
    }
    EXPECT_EQ(readBytes(base / "demo7.mat"), old.matrix);
    EXPECT_EQ(readBytes(base / "demo7w.dat"), old.report);
    EXPECT_TRUE(std::filesystem::is_directory(base / "demo7.wav"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base), {}), 3) << "no temporary file left";
}

}  // namespace
