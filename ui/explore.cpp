// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore.h"

#include "ui_explore.h"

#include "data/matrix.h"
#include "demo/catalogue.h"
#include "demo/explore_engine.h"
#include "demo/explore_save.h"
#include "demo/explore_show.h"
#include "demo/run_up_controller.h"
#include "sim/units.h"
#include "ui/shell/error_box.h"

#include <QDir>
#include <QFileDialog>
#include <QHideEvent>
#include <QMessageBox>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using tessary::guarded;
namespace sim = tessary::sim;

namespace {

// The yoke slider moves in hundredths of the factor.
constexpr int kYokeSteps = 100;

QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString rangeText(sim::SettingRange range, int decimals, const QString& unit)
{
    return QStringLiteral("%1 to %2%3").arg(number(range.lowest, decimals), number(range.highest, decimals), unit);
}

void setUp(QDoubleSpinBox* spin, sim::SettingRange range, int decimals, double step, const QString& suffix)
{
    spin->setDecimals(decimals);
    spin->setRange(range.lowest, range.highest);
    spin->setSingleStep(step);
    spin->setSuffix(suffix);
}

QString modeName(sim::ControlMode mode)
{
    switch (mode) {
    case sim::ControlMode::CurrentHysteresis: return QStringLiteral("current hysteresis");
    case sim::ControlMode::VoltagePwm: return QStringLiteral("voltage PWM");
    case sim::ControlMode::SinglePulse: return QStringLiteral("single pulse");
    }
    return {};
}

}  // namespace

TFexplore::TFexplore(const tessary::DemoView& view, tessary::SoundPlayer& player, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui(std::make_unique<Ui::TFexplore>()),
      view_(view),
      player_(player),
      engine_(std::make_unique<tessary::ExploreEngine>()),
      runUp_(std::make_unique<tessary::RunUpController>(player))
{
    ui->setupUi(this);
    for (const tessary::DemoEntry& demo : tessary::kDemoCatalogue)
        ui->startFrom->addItem(QString::fromUtf8(demo.caption.data(), qsizetype(demo.caption.size())));
    setUpRanges();
    connectControls();
    setControls(sim::demoSettings(1));
}

TFexplore::~TFexplore() = default;

void TFexplore::setUpRanges()
{
    ui->speedSlider->setRange(int(sim::kSpeedRange.lowest), int(sim::kSpeedRange.highest));
    ui->speedSlider->setSingleStep(10);
    ui->speedSlider->setPageStep(100);
    ui->speedSpin->setRange(int(sim::kSpeedRange.lowest), int(sim::kSpeedRange.highest));
    ui->speedSpin->setSingleStep(10);
    ui->speedSpin->setSuffix(QStringLiteral(" rpm"));
    ui->speedRange->setText(rangeText(sim::kSpeedRange, 0, QStringLiteral(" rpm")));

    setUp(ui->referenceSpin, sim::kCurrentReferenceRange, 2, 0.1, QStringLiteral(" A"));
    ui->referenceRange->setText(rangeText(sim::kCurrentReferenceRange, 1, QStringLiteral(" A")));
    setUp(ui->bandSpin, sim::kCurrentBandRange, 2, 0.05, QStringLiteral(" A"));
    ui->bandRange->setText(rangeText(sim::kCurrentBandRange, 2, QStringLiteral(" A")));
    setUp(ui->frequencySpin, sim::kSwitchingFrequencyRange, 0, 100.0, QStringLiteral(" Hz"));
    ui->frequencyRange->setText(rangeText(sim::kSwitchingFrequencyRange, 0, QStringLiteral(" Hz")));
    setUp(ui->dutySpin, sim::kDutyRatioRange, 3, 0.01, QString());
    ui->dutyRange->setText(rangeText(sim::kDutyRatioRange, 2, QString()));
    setUp(ui->turnOnSpin, sim::kTurnOnRange, 1, 0.5, QStringLiteral(" deg"));
    ui->turnOnRange->setText(rangeText(sim::kTurnOnRange, 0, QStringLiteral(" deg")));
    setUp(ui->turnOffSpin, sim::kTurnOffRange, 1, 0.5, QStringLiteral(" deg"));
    ui->turnOffRange->setText(rangeText(sim::kTurnOffRange, 0, QStringLiteral(" deg")) + tr(", after turn-on"));
    ui->zeroVoltageRange->setText(tr("on or off"));

    ui->yokeSlider->setRange(int(std::lround(sim::kYokeFactorRange.lowest * kYokeSteps)),
                             int(std::lround(sim::kYokeFactorRange.highest * kYokeSteps)));
    ui->yokeSlider->setPageStep(10);
    setUp(ui->yokeSpin, sim::kYokeFactorRange, 2, 0.05, QStringLiteral(" x"));
    ui->yokeRange->setText(rangeText(sim::kYokeFactorRange, 1, tr(" x the standard yoke")));
}

void TFexplore::connectControls()
{
    connect(ui->startFrom, &QComboBox::activated, this, &TFexplore::startFromChanged);
    // Slider and spin box of a row move together; the spin box's value is the setting.
    connect(ui->speedSlider, &QSlider::valueChanged, ui->speedSpin, &QSpinBox::setValue);
    connect(ui->speedSpin, &QSpinBox::valueChanged, this, [this](int value) {
        const QSignalBlocker blocker(ui->speedSlider);
        ui->speedSlider->setValue(value);
        settingChanged();
    });
    connect(ui->yokeSlider, &QSlider::valueChanged, this,
            [this](int steps) { ui->yokeSpin->setValue(double(steps) / kYokeSteps); });
    connect(ui->yokeSpin, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        const QSignalBlocker blocker(ui->yokeSlider);
        ui->yokeSlider->setValue(int(std::lround(value * kYokeSteps)));
        settingChanged();
    });
    connect(ui->controlMode, &QComboBox::currentIndexChanged, this, [this] {
        enableControlRows();
        settingChanged();
    });
    for (QDoubleSpinBox* spin : {ui->referenceSpin, ui->bandSpin, ui->frequencySpin, ui->dutySpin})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &TFexplore::settingChanged);
    for (QDoubleSpinBox* spin : {ui->turnOnSpin, ui->turnOffSpin})
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] {
            coupleAngles();
            settingChanged();
        });
    connect(ui->zeroVoltageLoop, &QCheckBox::toggled, this, &TFexplore::settingChanged);
    connect(ui->saveButton, &QPushButton::clicked, this, &TFexplore::saveClicked);
    connect(ui->runUpButton, &QPushButton::clicked, this, [this] { guarded([this] { startRunUp(); }); });

    connect(engine_.get(), &tessary::ExploreEngine::computing, this, &TFexplore::showComputing);
    connect(engine_.get(), &tessary::ExploreEngine::computed, this, &TFexplore::showResult);
    connect(engine_.get(), &tessary::ExploreEngine::failed, this, &TFexplore::showFailure);
}

sim::ExploreSettings TFexplore::settings() const
{
    sim::ExploreSettings settings;
    settings.startDemo = start_.startDemo;
    settings.speed = ui->speedSpin->value();
    sim::ControlSettings& control = settings.control;
    control.mode = static_cast<sim::ControlMode>(ui->controlMode->currentIndex());
    control.turnOnAngle = sim::degrees(ui->turnOnSpin->value());
    control.turnOffAngle = sim::degrees(ui->turnOffSpin->value());
    // Settings of another mode keep the start's values, so that they do not tell the results apart.
    control.currentReference = start_.control.currentReference;
    control.currentBand = start_.control.currentBand;
    control.switchingFrequency = start_.control.switchingFrequency;
    control.dutyRatio = start_.control.dutyRatio;
    control.hardChopping = start_.control.hardChopping;
    if (control.mode == sim::ControlMode::CurrentHysteresis) {
        control.currentReference = ui->referenceSpin->value();
        control.currentBand = ui->bandSpin->value();
    }
    if (control.mode == sim::ControlMode::VoltagePwm) {
        control.switchingFrequency = ui->frequencySpin->value();
        control.dutyRatio = ui->dutySpin->value();
        // The catalogue's voltage control chops hard: it is what makes its carrier audible.
        if (start_.control.mode != sim::ControlMode::VoltagePwm)
            control.hardChopping = true;
    }
    settings.zeroVoltageLoop = ui->zeroVoltageLoop->isChecked();
    settings.yokeFactor = ui->yokeSpin->value();
    return settings;
}

void TFexplore::startFrom(int demo)
{
    ui->startFrom->setCurrentIndex(demo - 1);
    setControls(sim::demoSettings(demo));
    engine_->change(settings());
}

void TFexplore::startFromChanged(int index)
{
    guarded([this, index] { startFrom(index + 1); });
}

// Sets every control without computing on the way; the caller asks for the one computation.
void TFexplore::setControls(const sim::ExploreSettings& start)
{
    start_ = start;
    settingControls_ = true;
    // The angles' coupled limits are let go first, so that any pair of demo angles can be set.
    ui->turnOnSpin->setMaximum(sim::kTurnOnRange.highest);
    ui->turnOffSpin->setMinimum(sim::kTurnOffRange.lowest);
    ui->speedSpin->setValue(int(std::lround(start.speed)));
    ui->controlMode->setCurrentIndex(static_cast<int>(start.control.mode));
    ui->referenceSpin->setValue(start.control.currentReference);
    ui->bandSpin->setValue(start.control.currentBand);
    ui->frequencySpin->setValue(start.control.switchingFrequency);
    ui->dutySpin->setValue(start.control.dutyRatio);
    ui->turnOnSpin->setValue(sim::toDegrees(start.control.turnOnAngle));
    ui->turnOffSpin->setValue(sim::toDegrees(start.control.turnOffAngle));
    ui->zeroVoltageLoop->setChecked(start.zeroVoltageLoop);
    ui->yokeSpin->setValue(start.yokeFactor);
    settingControls_ = false;
    coupleAngles();
    enableControlRows();
    showStartValues(start);
}

void TFexplore::showStartValues(const sim::ExploreSettings& start)
{
    const QString demo = tr("demo %1: ").arg(start.startDemo);
    const sim::ControlSettings& control = start.control;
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
    const auto mode = static_cast<sim::ControlMode>(ui->controlMode->currentIndex());
    const bool current = mode == sim::ControlMode::CurrentHysteresis;
    const bool pwm = mode == sim::ControlMode::VoltagePwm;
    for (QWidget* widget : {static_cast<QWidget*>(ui->referenceSpin), static_cast<QWidget*>(ui->bandSpin),
                            static_cast<QWidget*>(ui->referenceLabel), static_cast<QWidget*>(ui->bandLabel)})
        widget->setEnabled(current);
    for (QWidget* widget : {static_cast<QWidget*>(ui->frequencySpin), static_cast<QWidget*>(ui->dutySpin),
                            static_cast<QWidget*>(ui->frequencyLabel), static_cast<QWidget*>(ui->dutyLabel)})
        widget->setEnabled(pwm);
}

// Turn-off stays at least the shortest conduction after turn-on: each spin box's limit follows
// the other's value, so a pair that no drive could run cannot be entered.
void TFexplore::coupleAngles()
{
    if (settingControls_)
        return;
    const QSignalBlocker onBlocker(ui->turnOnSpin);
    const QSignalBlocker offBlocker(ui->turnOffSpin);
    ui->turnOffSpin->setMinimum(std::max(sim::kTurnOffRange.lowest, ui->turnOnSpin->value() + sim::kShortestConduction));
    ui->turnOnSpin->setMaximum(std::min(sim::kTurnOnRange.highest, ui->turnOffSpin->value() - sim::kShortestConduction));
}

void TFexplore::settingChanged()
{
    if (settingControls_)
        return;
    guarded([this] {
        ui->status->setText(tr("Computing..."));
        engine_->change(settings());
    });
}

void TFexplore::showComputing()
{
    ui->status->setText(tr("Computing..."));
}

void TFexplore::showResult(std::shared_ptr<const sim::ExploreResult> result, double milliseconds)
{
    guarded([&] {
        onScreen_ = tessary::showExploreResult(*result, view_, player_);
        shown_ = result;
        ui->saveButton->setEnabled(true);
        ui->status->setText(tr("Done in %1 ms").arg(std::lround(milliseconds)));
        emit resultShown(result);
    });
}

void TFexplore::showFailure(const QString& message)
{
    ui->status->setText(shown_ ? tr("%1; the last result stays").arg(message) : message);
}

void TFexplore::saveClicked()
{
    guarded([this] {
        // The program's working folder is its demo folder: the dialog starts elsewhere, so that
        // nothing lands there unless the user goes there.
        const QString chosen = QFileDialog::getSaveFileName(
            this, tr("Save as demo files"), QDir::home().filePath(QStringLiteral("demo1.mat")),
            tr("Demo data (*.mat)"));
        if (!chosen.isEmpty())
            saveResultAs(chosen);
    });
}

bool TFexplore::saveResultAs(const QString& chosen)
{
    bool saved = false;
    guarded([&] {
        if (!shown_)
            return;
        const auto askToReplace = [this](const std::vector<std::filesystem::path>& existing) {
            QStringList names;
            for (const std::filesystem::path& path : existing)
                names << QString::fromStdString(path.string());
            return QMessageBox::question(this, tr("Tessary"),
                                         tr("Replace these files?\n%1").arg(names.join(QLatin1Char('\n'))),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   == QMessageBox::Yes;
        };
        saved = tessary::saveDemoFiles(chosen.toStdString(), shown_->files, askToReplace);
        if (saved)
            ui->status->setText(tr("Saved as %1").arg(chosen));
    });
    return saved;
}

void TFexplore::startRunUp()
{
    const sim::ExploreSettings shown = settings();
    sim::checkSettings(shown);
    const sim::ExploreDrive drive = sim::exploreDrive(shown);
    runUp_->start(drive.control, drive.stator, runUpSettings_);
}

void TFexplore::abandonComputation()
{
    engine_->cancel();
    if (ui->status->text() == tr("Computing..."))
        ui->status->setText(tr("Not computed: a command of the main window came after the change"));
}

void TFexplore::hideEvent(QHideEvent* event)
{
    // Minimising hides the window too, spontaneously: the computation goes on then.
    if (!event->spontaneous())
        engine_->cancel();
    QWidget::hideEvent(event);
}
