// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore.h"

#include "ui_explore.h"

#include "data/matrix.h"
#include "demo/catalogue.h"
#include "demo/explore_engine.h"
#include "demo/explore_save.h"
#include "demo/explore_show.h"
#include "sim/units.h"
#include "ui/campbell_presenter.h"
#include "ui/explore_spin_box.h"
#include "ui/lab_window.h"
#include "ui/shell/error_box.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHideEvent>
#include <QMessageBox>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using tessary::guarded;
using Field = tessary::ExploreForm::Field;
namespace sim = tessary::sim;

namespace {

// The yoke slider moves in hundredths of the factor.
constexpr int kYokeSteps = 100;

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Only the text is rounded, not the limit: 0.25 to 2 with one decimal may read as a slightly
// different lowest value. The three texts go into one arg() call, so a percent sign in one is not
// taken for a placeholder.
QString rangeText(sim::SettingRange range, int decimals, const QString& unit)
{
    return QStringLiteral("%1 to %2%3").arg(number(range.lowest, decimals), number(range.highest, decimals), unit);
}

QString modeName(sim::ControlMode mode)
{
    // Without a default case, a compiler that checks switches can point out a mode added later. A
    // value outside the enumeration gets an empty name.
    switch (mode) {
    case sim::ControlMode::CurrentHysteresis: return QStringLiteral("current hysteresis");
    case sim::ControlMode::VoltagePwm: return QStringLiteral("voltage PWM");
    case sim::ControlMode::SinglePulse: return QStringLiteral("single pulse");
    }
    return {};
}

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

TFexplore::TFexplore(const tessary::DemoView& view, tessary::SoundPlayer& player, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TFexplore>()), view_(view), player_(player),
      engine_(std::make_unique<tessary::ExploreEngine>()),
      // The run-up window stays with the main window, which the explorer's parent is.
      runUp_(std::make_unique<tessary::RunUpPresenter>(player, parent))
{
    ui->setupUi(this);
    tessary::behaveAsLabWindow(*this, QStringLiteral("explorer"));
    for (const tessary::DemoEntry& demo : tessary::kDemoCatalogue)
        ui->startFrom->addItem(fromView(demo.caption), demo.number);
    for (const tessary::ControlModeChoice& choice : tessary::kControlModeChoices)
        ui->controlMode->addItem(fromView(choice.caption), static_cast<int>(choice.mode));
    setUpRows();
    connectControls();
    setControls(sim::demoSettings(1));
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
TFexplore::~TFexplore() = default;

void TFexplore::setUpRows()
{
    struct Look {
        ExploreSpinBox* spin;
        int decimals;
        double step;
        QString suffix;
    };
    const QString rpm = QStringLiteral(" rpm"), amperes = QStringLiteral(" A"), degrees = QStringLiteral(" deg");
    for (const Look& look :
         {Look{ui->speedSpin, 0, 10.0, rpm}, Look{ui->referenceSpin, 2, 0.1, amperes},
          Look{ui->bandSpin, 2, 0.05, amperes}, Look{ui->frequencySpin, 0, 100.0, QStringLiteral(" Hz")},
          Look{ui->dutySpin, 3, 0.01, QString()}, Look{ui->turnOnSpin, 1, 0.5, degrees},
          Look{ui->turnOffSpin, 1, 0.5, degrees}, Look{ui->yokeSpin, 2, 0.05, QStringLiteral(" x")}}) {
        look.spin->setDecimals(look.decimals);
        look.spin->setSingleStep(look.step);
        look.spin->setSuffix(look.suffix);
    }
    rows_ = {
        {Field::Speed, ui->speedSpin, ui->speedLabel, ui->speedRange, 0, rpm, {}},
        {Field::CurrentReference, ui->referenceSpin, ui->referenceLabel, ui->referenceRange, 1, amperes, {}},
        {Field::CurrentBand, ui->bandSpin, ui->bandLabel, ui->bandRange, 2, amperes, {}},
        {Field::SwitchingFrequency,
         ui->frequencySpin,
         ui->frequencyLabel,
         ui->frequencyRange,
         0,
         QStringLiteral(" Hz"),
         {}},
        {Field::DutyRatio, ui->dutySpin, ui->dutyLabel, ui->dutyRange, 2, {}, {}},
        // The angles limit each other: a range to the tenth of a degree, as they are set.
        {Field::TurnOn, ui->turnOnSpin, ui->turnOnLabel, ui->turnOnRange, 1, degrees, tr(", before turn-off")},
        {Field::TurnOff, ui->turnOffSpin, ui->turnOffLabel, ui->turnOffRange, 1, degrees, tr(", after turn-on")},
        {Field::YokeFactor, ui->yokeSpin, ui->yokeLabel, ui->yokeRange, 1, tr(" x the standard yoke"), {}},
    };
    ui->zeroVoltageRange->setText(tr("on or off"));

    ui->speedSlider->setRange(int(sim::kSpeedRange.lowest), int(sim::kSpeedRange.highest));
    ui->speedSlider->setSingleStep(10);
    ui->speedSlider->setPageStep(100);
    ui->yokeSlider->setRange(int(std::lround(sim::kYokeFactorRange.lowest * kYokeSteps)),
                             int(std::lround(sim::kYokeFactorRange.highest * kYokeSteps)));
    ui->yokeSlider->setPageStep(10);
}

void TFexplore::connectControls()
{
    connect(ui->startFrom, &QComboBox::activated, this, &TFexplore::startFromChanged);
    for (const NumberRow& row : rows_) {
        connect(row.spin, &QDoubleSpinBox::valueChanged, this,
                [this, &row](double value) { numberChanged(row, value); });
        connect(row.spin, &ExploreSpinBox::clamped, this,
                [this, &row](double typed, double taken) { noteClamped(row, typed, taken); });
    }
    // Slider and spin box of a row move together; the spin box's value is the setting.
    connect(ui->speedSlider, &QSlider::valueChanged, ui->speedSpin,
            [this](int value) { ui->speedSpin->setValue(value); });
    connect(ui->yokeSlider, &QSlider::valueChanged, ui->yokeSpin,
            [this](int steps) { ui->yokeSpin->setValue(double(steps) / kYokeSteps); });
    connect(ui->controlMode, &QComboBox::currentIndexChanged, this, [this] {
        form_.setMode(static_cast<sim::ControlMode>(ui->controlMode->currentData().toInt()));
        enableControlRows();
        settingChanged();
    });
    connect(ui->zeroVoltageLoop, &QCheckBox::toggled, this, [this](bool on) {
        form_.setZeroVoltageLoop(on);
        settingChanged();
    });
    connect(ui->saveButton, &QPushButton::clicked, this, &TFexplore::saveClicked);
    connect(ui->runUpButton, &QPushButton::clicked, this, [this] { guarded([this] { startRunUp(); }); });

    connect(engine_.get(), &tessary::ExploreEngine::computing, this, &TFexplore::showComputing);
    connect(engine_.get(), &tessary::ExploreEngine::computed, this, &TFexplore::showResult);
    connect(engine_.get(), &tessary::ExploreEngine::failed, this, &TFexplore::showFailure);
}

void TFexplore::numberChanged(const NumberRow& row, double value)
{
    if (settingControls_)
        return;
    // The form decides what it accepts and returns it. If that differs from the spin box's value,
    // it is written back with signals blocked, or this method would be entered again and the
    // change handed on twice.
    const double taken = form_.set(row.field, value);
    if (taken != value) {
        const QSignalBlocker blocker(row.spin);
        row.spin->setValue(taken);
    }
    // A new angle moves the other's limit.
    if (row.field == Field::TurnOn || row.field == Field::TurnOff)
        showRanges();
    syncSliders();
    settingChanged();
}

// Relies on the signal arriving while the spin box still holds its old value. Say the highest
// speed is 3000: typing 9000 over 1000 takes 3000, a change follows, and the flag lets the note
// survive it. Typing 9000 again takes 3000 over 3000, so no change follows and the flag stays
// false.
void TFexplore::noteClamped(const NumberRow& row, double typed, double taken)
{
    ui->rangeNote->setText(tr("%1 %2 is outside %3: %4 is used")
                               .arg(row.spin->accessibleName(), QString::number(typed),
                                    rangeText(form_.range(row.field), row.rangeDecimals, row.rangeUnit),
                                    row.spin->textFromValue(taken) + row.spin->suffix()));
    // Held at the value it had, the spin box reports no change: the next change clears the note.
    noteIsNew_ = taken != row.spin->value();
}

void TFexplore::startFrom(int demo)
{
    // Changes all controls silently, then asks for one computation instead of one for each
    // control.
    setControls(tessary::demoFolderSettings(demo));
    settingChanged();
}

void TFexplore::followDemo(int demo)
{
    // Cancelled before the controls change, so that a late result cannot replace the demo.
    // Clearing awaitingResult_ also keeps hideEvent from resetting the controls to an earlier
    // result.
    engine_->cancel();
    awaitingResult_ = false;
    setControls(tessary::demoFolderSettings(demo));
    ui->status->setText(tr("Demo %1 is on show: change a setting to explore from it").arg(demo));
}

void TFexplore::startFromChanged(int index)
{
    guarded([this, index] { startFrom(ui->startFrom->itemData(index).toInt()); });
}

// Sets every control without computing on the way; the caller asks for the one computation.
void TFexplore::setControls(const sim::ExploreSettings& start)
{
    // The form comes first, because showForm reads values, ranges and mode back from it.
    form_.startFrom(start);
    ui->startFrom->setCurrentIndex(ui->startFrom->findData(start.startDemo));
    showForm();
    showStartValues(start);
}

void TFexplore::showForm()
{
    // The flag makes numberChanged and settingChanged return early, a second guard beside the
    // signal blockers.
    settingControls_ = true;
    for (const NumberRow& row : rows_) {
        const QSignalBlocker blocker(row.spin);
        // The range goes before the value because setValue clamps to the range in force. With an
        // old upper limit of 30, a new angle of 40 would be cut to 30.
        row.spin->setRange(form_.range(row.field).lowest, form_.range(row.field).highest);
        row.spin->setValue(form_.value(row.field));
    }
    {
        // The flag alone would not do for these two: their handlers write to the form before
        // settingChanged looks at it.
        const QSignalBlocker modeBlocker(ui->controlMode);
        const QSignalBlocker loopBlocker(ui->zeroVoltageLoop);
        ui->controlMode->setCurrentIndex(ui->controlMode->findData(static_cast<int>(form_.mode())));
        ui->zeroVoltageLoop->setChecked(form_.zeroVoltageLoop());
    }
    settingControls_ = false;
    // The flag is down again, but these calls still start no computation: the first two block the
    // signals of what they set, and the last only enables or disables.
    showRanges();
    syncSliders();
    enableControlRows();
}

// The range column and each spin box's limits: the ranges that apply now.
void TFexplore::showRanges()
{
    for (const NumberRow& row : rows_) {
        const sim::SettingRange range = form_.range(row.field);
        const QSignalBlocker blocker(row.spin);
        // setRange moves a value that lies outside the new limits, and with signals blocked the
        // form would not hear of it. The form's ranges must therefore contain its own values.
        row.spin->setRange(range.lowest, range.highest);
        row.range->setText(rangeText(range, row.rangeDecimals, row.rangeUnit) + row.rangeNote);
    }
}

void TFexplore::syncSliders()
{
    // The sliders only follow the form here; blocked, they do not send their whole steps back
    // through the spin boxes.
    const QSignalBlocker speedBlocker(ui->speedSlider);
    const QSignalBlocker yokeBlocker(ui->yokeSlider);
    ui->speedSlider->setValue(int(std::lround(form_.value(Field::Speed))));
    // Rounded, not truncated: 1.15 * 100 comes out just below 115 in floating point, and a plain
    // conversion to int would give 114.
    ui->yokeSlider->setValue(int(std::lround(form_.value(Field::YokeFactor) * kYokeSteps)));
}

void TFexplore::showStartValues(const sim::ExploreSettings& start)
{
    const QString demo = tr("demo %1: ").arg(start.startDemo);
    const sim::ControlSettings& control = start.control;
    // Reference and band are shown for current hysteresis only, frequency and duty ratio for
    // voltage PWM only. A single-pulse demo 3 therefore reads "demo 3: none" in all four places,
    // while the angles are shown in every mode.
    const bool current = control.mode == sim::ControlMode::CurrentHysteresis;
    const bool pwm = control.mode == sim::ControlMode::VoltagePwm;
    const QString none = tr("%1none").arg(demo);
    ui->speedStart->setText(demo + number(start.speed, 0) + QStringLiteral(" rpm"));
    ui->controlStart->setText(demo + modeName(control.mode));
    ui->referenceStart->setText(current ? demo + number(control.currentReference, 1) + QStringLiteral(" A") : none);
    ui->bandStart->setText(current ? demo + number(control.currentBand, 2) + QStringLiteral(" A") : none);
    ui->frequencyStart->setText(pwm ? demo + number(control.switchingFrequency, 0) + QStringLiteral(" Hz") : none);
    ui->dutyStart->setText(pwm ? demo + number(control.dutyRatio, 3) : none);
    ui->turnOnStart->setText(demo + number(sim::toDegrees(control.turnOnAngle), 1) + QStringLiteral(" deg"));
    ui->turnOffStart->setText(demo + number(sim::toDegrees(control.turnOffAngle), 1) + QStringLiteral(" deg"));
    ui->zeroVoltageStart->setText(demo + (start.zeroVoltageLoop ? tr("on") : tr("off")));
    ui->yokeStart->setText(demo + number(start.yokeFactor, 2) + QStringLiteral(" x"));
}

void TFexplore::enableControlRows()
{
    // A row that does not apply to the mode is greyed but keeps its number, so switching modes
    // does not itself clear the spin box.
    for (const NumberRow& row : rows_) {
        const bool applies = form_.applies(row.field);
        row.spin->setEnabled(applies);
        row.label->setEnabled(applies);
    }
}

void TFexplore::settingChanged()
{
    // Changes made by the program end here; the one computation is requested by whoever set the
    // controls.
    if (settingControls_)
        return;
    guarded([this] {
        // A note on a clamped value stays for the change it came with, and goes with the next.
        if (!noteIsNew_)
            ui->rangeNote->clear();
        noteIsNew_ = false;
        ui->status->setText(tr("Computing..."));
        // Set before the engine is called. Were an answer to arrive from within change(), setting
        // it afterwards would mark an answered change as still waiting.
        awaitingResult_ = true;
        engine_->change(settings());
    });
}

void TFexplore::showComputing()
{
    ui->status->setText(tr("Computing..."));
}

void TFexplore::showResult(std::shared_ptr<const sim::ExploreResult> result, double milliseconds)
{
    // Cleared outside guarded, so the change counts as answered even when showing its result
    // fails.
    awaitingResult_ = false;
    guarded([&] {
        // The result is shown before shown_ is replaced. If showing throws, shown_ and onScreen_
        // both keep the previous result, and saving still writes that one.
        onScreen_ = tessary::showExploreResult(*result, view_, player_);
        shown_ = result;
        // Nothing in this window disables the button again, as shown_ is not reset once it holds a
        // result.
        ui->saveButton->setEnabled(true);
        ui->status->setText(tr("Done in %1 ms").arg(std::lround(milliseconds)));
        // Emitted last, so that a receiver asking for shownResult() or onScreen() gets the new
        // result.
        emit resultShown(result);
    });
}

void TFexplore::showFailure(const QString& message)
{
    awaitingResult_ = false;
    // The controls keep the settings that failed, and shown_ is left alone, so the earlier result
    // can still be saved.
    ui->status->setText(shown_ ? tr("%1; the last result stays").arg(message) : message);
}

void TFexplore::saveClicked()
{
    guarded([this] {
        // The program's working folder is its demo folder: the dialog starts there, as the other
        // saves do, under the name of the demo the result was explored from. The one question
        // before replacing is saveResultAs's, which names every file of the three.
        const QString chosen =
            QFileDialog::getSaveFileName(this, tr("Save as demo files"), suggestedSavePath(), tr("Demo data (*.mat)"),
                                         nullptr, QFileDialog::DontConfirmOverwrite);
        if (!chosen.isEmpty())
            saveResultAs(chosen);
    });
}

QString TFexplore::suggestedSavePath() const
{
    // The shown result's demo goes before the form's. If demo 5 has just been picked while a
    // result from demo 2 is still shown, the name proposed is demo 2's, matching what would be
    // written.
    const int demo = shown_ ? shown_->settings.startDemo : form_.start().startDemo;
    return QDir::current().filePath(fromView(tessary::demoEntry(demo).dataFile));
}

bool TFexplore::saveResultAs(const QString& chosen)
{
    // Declared outside the lambda and set only by a completed call, so the method returns false
    // when there is no result, when an exception is caught, or when the save reports that nothing
    // was written.
    bool saved = false;
    guarded([&] {
        if (!shown_)
            return;
        // Only Yes allows replacing. No is the default button, so pressing Enter at once keeps the
        // files.
        const auto askToReplace = [this](const std::vector<std::filesystem::path>& existing) {
            QStringList names;
            for (const std::filesystem::path& path : existing)
                names << QString::fromStdString(path.string());
            return QMessageBox::question(this, tr("Tessary"),
                                         tr("Replace these files?\n%1\n\nThe program's demos take the new files "
                                            "at its next start.")
                                             .arg(names.join(QLatin1Char('\n'))),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   == QMessageBox::Yes;
        };
        try {
            // encodeName turns the name into the byte encoding Qt uses for file names on this
            // system.
            saved = tessary::saveExploreResult(QFile::encodeName(chosen).toStdString(), *shown_, askToReplace);
        } catch (const std::exception& failure) {
            // The error box says it too, but goes away; an earlier "Saved as" must not stay.
            ui->status->setText(tr("Not saved: %1").arg(QString::fromStdString(failure.what())));
            // Rethrown unchanged, so that guarded gets the original exception and its message.
            throw;
        }
        // When the save returns false the status line is left as it was.
        if (saved)
            ui->status->setText(tr("Saved as %1").arg(chosen));
    });
    return saved;
}

void TFexplore::startRunUp()
{
    // Takes what the controls hold, which may be newer than the shown result. The check runs
    // before the drive is derived and its outcome is not read, so it can stop the run-up only by
    // throwing.
    const sim::ExploreSettings shown = settings();
    sim::checkSettings(shown);
    const sim::ExploreDrive drive = sim::exploreDrive(shown);
    runUp_->start(drive.control, drive.stator, runUpSettings_);
}

void TFexplore::abandonComputation()
{
    engine_->cancel();
    // The status changes only if a change was still unanswered; a "Done in" message stays
    // otherwise. The controls keep the changed settings, unlike when the window closes.
    if (awaitingResult_)
        ui->status->setText(tr("Not computed: a command of the main window came after the change"));
    awaitingResult_ = false;
}

void TFexplore::hideEvent(QHideEvent* event)
{
    // Minimising hides the window too, spontaneously: the computation goes on then.
    if (!event->spontaneous()) {
        // Cancelled first, so that no result arrives for settings the controls are about to give
        // up.
        engine_->cancel();
        // The controls go back to what is on show, so that a window opened again says what plays.
        if (awaitingResult_) {
            awaitingResult_ = false;
            // Before the first result there is nothing shown to return to, so the form's starting
            // settings are used. setControls computes nothing, which matters here as the window is
            // closing.
            setControls(shown_ ? shown_->settings : form_.start());
            ui->status->setText(shown_ ? tr("The change was not computed: the window closed before its result")
                                       : tr("Change a setting, or pick a demo to start from."));
        }
    }
    QWidget::hideEvent(event);
}
