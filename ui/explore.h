// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer window: the settings of a drive, each with its unit, the range it may take now and
// the value of the demo it starts from. Every change is computed in the background and shown in
// the main window as a demo is: report, level, traces and sound. The rules between the settings
// are the form's (demo/explore_form.h); the window only binds its controls to it.
#pragma once

#include "demo/demo_view.h"
#include "demo/explore_form.h"
#include "demo/shown.h"
#include "sim/explore.h"
#include "sim/run_up.h"

#include <QWidget>

#include <memory>
#include <vector>

class ExploreSpinBox;
class QLabel;
class QSlider;
class TMatrix;
namespace Ui {
class TFexplore;
}
namespace tessary {
class ExploreEngine;
class RunUpPresenter;
class SoundPlayer;
}  // namespace tessary

class TFexplore : public QWidget {
    Q_OBJECT
public:
    // view: the main window's controls the results are shown in; they outlive this window.
    TFexplore(const tessary::DemoView& view, tessary::SoundPlayer& player, QWidget* parent = nullptr);
    // Abandons a computation and a run-up under way and joins their workers; a sound that plays
    // goes on.
    ~TFexplore() override;

    // What the controls hold.
    tessary::sim::ExploreSettings settings() const { return form_.settings(); }
    // Sets every control to demo n's settings, which are then computed: those saved with its files
    // when they were saved from here, else its built-in ones.
    void startFrom(int demo);
    // The main window shows demo n: the controls take its settings (as startFrom), to change from
    // what is heard.
    // Nothing is computed: what they hold plays already.
    void followDemo(int demo);
    // Where "Save as demo files..." proposes to save: the demo folder (the working folder), under
    // the data file's name of the demo the shown result was explored from.
    QString suggestedSavePath() const;
    // Writes the shown result as a demo's three files for the chosen name, its report titled as
    // that demo and carrying its settings; asks before replacing a file. Returns whether they were written; a failure shows the error box.
    bool saveResultAs(const QString& chosen);

    // A command of the main window came after the last change: what is pending or under way is
    // dropped, so that its result cannot replace what that command shows.
    void abandonComputation();

    // The result on show in the main window; null before the first.
    std::shared_ptr<const tessary::sim::ExploreResult> shownResult() const { return shown_; }
    // The data set of the shown result, as the main window's chart draws it; null before one.
    const TMatrix* shownDataSet() const { return onScreen_.dataSet.get(); }
    // The shown result as the main window shows it: data set, report lines and what they name.
    const tessary::Shown& onScreen() const { return onScreen_; }
    tessary::ExploreEngine& engine() const { return *engine_; }
    // The Run-up command with its window; it lives as long as this window.
    tessary::RunUpPresenter& runUp() const { return *runUp_; }
    // Starts a run-up of what the controls hold, over the run-up speeds and time.
    void startRunUp();
    // Tests only: a shorter run-up than the user's, to keep them quick.
    void setRunUpSettings(const tessary::sim::RunUpSettings& settings) { runUpSettings_ = settings; }

signals:
    // A result has just been shown in the main window.
    void resultShown(std::shared_ptr<const tessary::sim::ExploreResult> result);

protected:
    // Closing the window abandons its pending computation (minimising does not); what the main
    // window shows, and the sound, stay, and the controls go back to what is shown.
    void hideEvent(QHideEvent* event) override;

private slots:
    void startFromChanged(int index);
    void settingChanged();
    void showComputing();
    void showResult(std::shared_ptr<const tessary::sim::ExploreResult> result, double milliseconds);
    void showFailure(const QString& message);
    void saveClicked();

private:
    // A row of the settings grid that holds a number.
    struct NumberRow {
        tessary::ExploreForm::Field field;
        ExploreSpinBox* spin;
        QLabel* label;
        QLabel* range;
        int rangeDecimals;
        QString rangeUnit;
        QString rangeNote;  // after the range, as ", after turn-on"
    };

    void setUpRows();
    void connectControls();
    void numberChanged(const NumberRow& row, double value);
    void noteClamped(const NumberRow& row, double typed, double taken);
    // Copies the form's values and ranges into the controls, without computing on the way.
    void showForm();
    void showRanges();
    void setControls(const tessary::sim::ExploreSettings& start);
    void showStartValues(const tessary::sim::ExploreSettings& start);
    void enableControlRows();
    void syncSliders();

    std::unique_ptr<Ui::TFexplore> ui;
    tessary::DemoView view_;
    tessary::SoundPlayer& player_;
    std::unique_ptr<tessary::ExploreEngine> engine_;
    std::unique_ptr<tessary::RunUpPresenter> runUp_;
    tessary::sim::RunUpSettings runUpSettings_;
    tessary::ExploreForm form_;
    std::vector<NumberRow> rows_;
    std::shared_ptr<const tessary::sim::ExploreResult> shown_;
    tessary::Shown onScreen_;
    bool settingControls_ = false;
    bool awaitingResult_ = false;  // a change was handed to the engine and has not been answered
    bool noteIsNew_ = false;       // the range note came with the change now made
};
