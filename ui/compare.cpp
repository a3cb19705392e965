// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare.h"

#include "ui_compare.h"

#include "demo/catalogue.h"
#include "demo/compare_sources.h"
#include "ui/lab_window.h"
#include "ui/psychoacoustic_text.h"
#include "ui/shell/error_box.h"

#include <QFileDialog>
#include <QKeySequence>
#include <QShortcut>

#include <stdexcept>

using tessary::guarded;
using tessary::Side;

namespace {

// Lets the user switch between two sounds, A and B, by hand, by timer or in a blind test. A choice
// in a side's box goes through loadSource, which turns the item number into a sound and gives it
// to the session; playing, gains and blind scores are then asked of that session. The show methods
// only read the session back into the labels and buttons, so a handler calls them after it has
// changed the session. Handlers run their work inside guarded, because loading can throw.
constexpr int kFirstDemoA = 3;  // demo 3 against demo 8: current control against the PWM carrier
constexpr int kFirstDemoB = 8;

// A string_view need not end in a zero byte, so its length is passed along.
QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString sideName(Side side)
{
    return side == Side::A ? QStringLiteral("A") : QStringLiteral("B");
}

// One decimal: a gain of -2.46 reads "-2.5 dB".
QString decibels(double gain)
{
    return QString::number(gain, 'f', 1) + QStringLiteral(" dB");
}

}  // namespace

TFcompare::TFcompare(const tessary::DemoView& view, tessary::ListeningSound& sound, Sources sources, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TFcompare>()), view_(view), sources_(std::move(sources)),
      session_(sound)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/art/gear.svg")));
    fillSources();
    connectControls();
    showHeard();
    showGains();
    showFigures(Side::A);
    showFigures(Side::B);
    showBlindState();
    tessary::behaveAsLabWindow(*this, QStringLiteral("compare"));
}

// Defined here, where Ui::TFcompare is a complete type, so that the owned ui object can be
// deleted.
TFcompare::~TFcompare() = default;

// Each item carries what it takes the sound from: demo N as N, then the tone, the explorer's
// result and a demo's saved files.
void TFcompare::fillSources()
{
    for (QComboBox* box : {ui->SourceA, ui->SourceB}) {
        for (const tessary::DemoEntry& demo : tessary::kDemoCatalogue)
            box->addItem(toQString(demo.caption), demo.number);
        box->addItem(toQString(tessary::kReferenceTone.caption), int(kToneItem));
        box->addItem(tr("Explorer result"), int(kExploreItem));
        box->addItem(tr("Saved demo files..."), int(kSavedItem));
    }
    // Looked up by the number stored in the item, not by row, so the order of the list can change
    // without changing the opening pair.
    ui->SourceA->setCurrentIndex(ui->SourceA->findData(kFirstDemoA));
    ui->SourceB->setCurrentIndex(ui->SourceB->findData(kFirstDemoB));
}

void TFcompare::connectControls()
{
    // activated fires only on a user's choice. The setCurrentIndex calls elsewhere in this class
    // therefore load nothing and open no file dialog.
    connect(ui->SourceA, &QComboBox::activated, this, [this] { sourceChosen(Side::A); });
    connect(ui->SourceB, &QComboBox::activated, this, [this] { sourceChosen(Side::B); });
    connect(ui->SwitchButton, &QPushButton::clicked, this, &TFcompare::SwitchButtonClick);
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(space, &QShortcut::activated, this, &TFcompare::SwitchButtonClick);
    connect(ui->AutoSwitch, &QCheckBox::clicked, this, &TFcompare::AutoSwitchClick);
    connect(ui->AutoSwitchSeconds, &QSpinBox::valueChanged, this, &TFcompare::AutoSwitchClick);
    connect(&autoSwitch_, &QTimer::timeout, this, &TFcompare::SwitchButtonClick);
    connect(ui->MatchLoudness, &QCheckBox::clicked, this, &TFcompare::MatchLoudnessClick);
    connect(ui->StartBlind, &QPushButton::clicked, this, &TFcompare::StartBlindClick);
    // hear has no guard of its own, unlike the other click handlers that load, so the guard is put
    // around it here.
    connect(ui->HearA, &QPushButton::clicked, this, [this] { guarded([this] { hear(Side::A); }); });
    connect(ui->HearB, &QPushButton::clicked, this, [this] { guarded([this] { hear(Side::B); }); });
    connect(ui->HearX, &QPushButton::clicked, this, &TFcompare::HearXClick);
    connect(ui->AnswerA, &QPushButton::clicked, this, [this] { answer(Side::A); });
    connect(ui->AnswerB, &QPushButton::clicked, this, [this] { answer(Side::B); });
    connect(ui->CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

QComboBox* TFcompare::combo(Side side) const
{
    return side == Side::A ? ui->SourceA : ui->SourceB;
}

void TFcompare::sourceChosen(Side side)
{
    guarded([this, side] {
        QComboBox* box = combo(side);
        const int item = box->currentData().toInt();
        // Back to what the side holds if the choice fails or is cancelled.
        const int held = loadedItem_[side == Side::A ? 0 : 1];
        const auto restore = [box, held] {
            if (held != 0)
                box->setCurrentIndex(box->findData(held));
        };
        try {
            if (item == kSavedItem) {
                const QString file =
                    QFileDialog::getOpenFileName(this, tr("Saved demo files"), QString(), tr("Demo data sets (*.mat)"));
                if (file.isEmpty()) {
                    restore();
                    return;
                }
                loadSource(side, item, file);
            } else {
                loadSource(side, item);
            }
        } catch (...) {
            // The box goes back first, then the exception travels on to guarded. loadSource
            // records the item only after the session has taken the sound, so a failed load still
            // leaves the old number to return to.
            restore();
            throw;
        }
        // Refreshes the header only when the replaced side is the one being heard. While X plays
        // it is left as it is, so that the choice gives nothing away.
        if (session_.heard() == side && !session_.hearingX())
            showHeard();
    });
}

// Does what picking the saved item does, but with the file already known, so no dialog is shown.
void TFcompare::chooseSavedFiles(Side side, const QString& dataFile)
{
    guarded([this, side, &dataFile] {
        combo(side)->setCurrentIndex(combo(side)->findData(int(kSavedItem)));
        loadSource(side, kSavedItem, dataFile);
        if (session_.heard() == side && !session_.hearingX())
            showHeard();
    });
}

void TFcompare::loadSource(Side side, int item, const QString& savedFile)
{
    std::shared_ptr<const tessary::ComparedSound> sound;
    if (item >= 1 && item <= int(tessary::kDemoCatalogue.size()))
        sound = tessary::demoComparedSound(item, sources_.demoDataSet ? sources_.demoDataSet(item) : nullptr);
    else if (item == kToneItem)
        sound = tessary::referenceToneComparedSound();
    else if (item == kExploreItem) {
        const auto result = sources_.exploreResult ? sources_.exploreResult() : nullptr;
        if (!result)
            throw std::runtime_error(
                tr("There is no explorer result yet: compute a drive in the explorer first").toStdString());
        sound = tessary::exploredComparedSound(*result, sources_.exploreDataSet());
    } else
        sound = tessary::savedComparedSound(savedFile.toStdString());
    session_.setSource(side, std::move(sound));
    loadedItem_[side == Side::A ? 0 : 1] = item;
    showFigures(side);
    showGains();
    showBlindState();
}

// The sides chosen at the window's opening are read when first heard, so that opening the window
// reads no file.
bool TFcompare::ensureLoaded()
{
    // A side that already has a sound is skipped, so repeated calls read nothing again. If A fails
    // to load, the exception leaves before B is tried.
    for (Side side : {Side::A, Side::B})
        if (!session_.source(side))
            loadSource(side, combo(side)->currentData().toInt());
    return session_.ready();
}

void TFcompare::hear(Side side)
{
    if (!ensureLoaded())
        return;
    session_.hear(side);
    showHeard();
}

void TFcompare::SwitchButtonClick()
{
    guarded([this] {
        if (!ensureLoaded())
            return;
        session_.toggle();
        showHeard();
    });
}

// Serves both the check box and the seconds box. A new value while switching is on restarts the
// timer with the new interval, 5 giving 5000 ms; while it is off, the timer stays stopped.
void TFcompare::AutoSwitchClick()
{
    if (ui->AutoSwitch->isChecked())
        autoSwitch_.start(ui->AutoSwitchSeconds->value() * 1000);
    else
        autoSwitch_.stop();
}

void TFcompare::MatchLoudnessClick()
{
    guarded([this] {
        ensureLoaded();
        session_.setMatched(ui->MatchLoudness->isChecked());
        showGains();
    });
}

void TFcompare::StartBlindClick()
{
    guarded([this] {
        if (!ensureLoaded())
            return;
        // A sound switching by itself would tell the listener nothing and confuse the trials.
        ui->AutoSwitch->setChecked(false);
        // setChecked does not emit clicked, so AutoSwitchClick will not run and the timer has to
        // be stopped here.
        autoSwitch_.stop();
        session_.startBlind(ui->BlindTrials->value());
        showBlindState();
    });
}

void TFcompare::HearXClick()
{
    guarded([this] {
        session_.hearX();
        showHeard();
    });
}

void TFcompare::answer(Side side)
{
    guarded([this, side] {
        session_.answer(side);
        // The answer changes the session's state, so both the header and the score are read again.
        showHeard();
        showBlindState();
    });
}

// The header names what plays; the main window shows it as a demo, but never X's side.
void TFcompare::showHeard()
{
    const std::optional<Side> heard = session_.heard();
    if (!heard) {
        ui->HeardReadOut->setText(tr("Press Space or Switch A/B to hear A, then B"));
        return;
    }
    // Tested before the source is looked up: going further would put the side's label in the
    // header and its sound in the main window, and so reveal X.
    if (session_.hearingX()) {
        ui->HeardReadOut->setText(tr("Hearing X"));
        return;
    }
    const tessary::ComparedSound& source = *session_.source(*heard);
    // Both texts go into one arg call, which replaces them in a single pass, so a label that
    // itself contains "%1" is shown unchanged.
    ui->HeardReadOut->setText(tr("Hearing %1: %2").arg(sideName(*heard), QString::fromStdString(source.label)));
    onScreen_ = tessary::showCompared(source, view_);
    emit sourceShown();
}

void TFcompare::showGains()
{
    if (!session_.matched()) {
        ui->GainsReadOut->setText(tr("Gains: none"));
        return;
    }
    // The loudness is read from side A alone and shown for both, since matched sides are meant to
    // be equally loud.
    ui->GainsReadOut->setText(tr("Gains: A %1, B %2 (both %3 sone)")
                                  .arg(decibels(session_.gainDb(Side::A)), decibels(session_.gainDb(Side::B)),
                                       QString::number(session_.loudness(Side::A), 'f', 1)));
}

void TFcompare::showFigures(Side side)
{
    QLabel* label = side == Side::A ? ui->FiguresA : ui->FiguresB;
    const std::optional<tessary::psychoacoustics::Figures>& figures = session_.figures(side);
    label->setText(figures ? tessary::figuresLine(*figures) : tr("Figures once the sound is first heard"));
}

void TFcompare::showBlindState()
{
    const tessary::BlindScore& score = session_.score();
    const bool blind = session_.blind();
    ui->HearX->setEnabled(blind);
    ui->AnswerA->setEnabled(blind);
    ui->AnswerB->setEnabled(blind);
    // Zero trials means no test has been started. With 4 of 20 answered the text reads "Trial 5 of
    // 20"; once finished, a chance of 0.021 is shown as 2.1 %.
    if (score.trials == 0)
        ui->BlindReadOut->setText(tr("Start a blind test: hear A, B and X, then say whether X is A or B."));
    else if (!score.finished())
        ui->BlindReadOut->setText(tr("Trial %1 of %2: hear X, then answer").arg(score.answered + 1).arg(score.trials));
    else
        ui->BlindReadOut->setText(tr("%1 of %2 right; the chance of as many or more by guessing: %3 %")
                                      .arg(score.correct)
                                      .arg(score.trials)
                                      .arg(QString::number(score.chance() * 100.0, 'f', 1)));
}

void TFcompare::hideEvent(QHideEvent* event)
{
    // Hiding a window does not stop its timers, so without this the sound would go on switching
    // with no window in view. The box is cleared to match, and showing the window again does not
    // resume switching.
    autoSwitch_.stop();
    ui->AutoSwitch->setChecked(false);
    QWidget::hideEvent(event);
}
