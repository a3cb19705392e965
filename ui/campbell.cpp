// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/campbell.h"

#include "demo/run_up_controller.h"
#include "platform/chart/chart_picture.h"
#include "sim/run_up.h"
#include "ui/campbell_diagram.h"
#include "ui/lab_window.h"
#include "ui/psychoacoustic_text.h"
#include "ui/campbell_files.h"
#include "ui/shell/error_box.h"
#include "ui_campbell.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

#include <cmath>

namespace {

// Often enough for the cursor to glide; the position is one atomic read.
constexpr int kCursorInterval = 40;  // ms

// The chosen name, with ".wav" when the user typed no extension.
QString withWavSuffix(const QString& path)
{
    // Only an empty suffix gets the extension: "runup" becomes "runup.wav", while "runup.WAV"
    // stays as typed.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".wav") : path;
}

// The loudness curve's peak in words, for the status line (and so for a screen reader).
QString loudestText(const tessary::CampbellDiagram& shown)
{
    const std::vector<double>& sone = shown.windowLoudness();
    if (sone.empty())
        return {};
    // The place of the peak rather than its value, because the same index picks that window's
    // speed below. Of equal peaks the first counts.
    const auto loudest = static_cast<std::size_t>(std::max_element(sone.begin(), sone.end()) - sone.begin());
    return QStringLiteral("; loudest %1 sone at %2 rpm")
        .arg(tessary::soneText(sone[loudest]))
        .arg(std::lround(shown.windowSpeed()[loudest]));
}

}  // namespace

TFcampbell::TFcampbell(PlaybackPosition playedSeconds, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TFcampbell>()), playedSeconds_(std::move(playedSeconds))
{
    ui->setupUi(this);
    tessary::behaveAsLabWindow(*this, QStringLiteral("run-up"));
    cursorTimer_ = new QTimer(this);
    cursorTimer_->setInterval(kCursorInterval);
    connect(cursorTimer_, &QTimer::timeout, this, [this] { followPlayback(); });
    connect(ui->cancelButton, &QPushButton::clicked, this, &TFcampbell::cancelRequested);
    connect(ui->savePictureButton, &QPushButton::clicked, this, &TFcampbell::savePictureClick);
    connect(ui->saveSoundButton, &QPushButton::clicked, this, &TFcampbell::saveSoundClick);
    ui->progressBar->hide();
    ui->cancelButton->hide();
    ui->savePictureButton->setEnabled(false);
    ui->saveSoundButton->setEnabled(false);
}

TFcampbell::~TFcampbell() = default;

void TFcampbell::showComputing()
{
    ui->statusLabel->setText(QStringLiteral("Computing the run-up..."));
    ui->progressBar->setValue(0);
    ui->progressBar->show();
    ui->cancelButton->show();
    ui->cancelButton->setEnabled(true);
}

void TFcampbell::showProgress(double fraction)
{
    // A fraction of 0.456 sets 46, and one outside 0..1 is held at the nearer end.
    ui->progressBar->setValue(static_cast<int>(std::lround(100.0 * std::clamp(fraction, 0.0, 1.0))));
}

void TFcampbell::showResult(std::shared_ptr<const tessary::RunUpRecording> recording)
{
    recording_ = std::move(recording);
    const tessary::sim::RunUpResult& runUp = *recording_->runUp;
    ui->diagramView->setDiagram(std::make_shared<const tessary::CampbellDiagram>(runUp, recording_->windowLoudness));
    ui->progressBar->hide();
    ui->cancelButton->hide();
    ui->savePictureButton->setEnabled(true);
    ui->saveSoundButton->setEnabled(true);
    // The sweep's own ends, where the sound starts and stops; the windows' middles lie inside.
    const tessary::CampbellDiagram& shown = *diagram();
    const double seconds = runUp.sampleRate > 0.0 ? static_cast<double>(runUp.pressure.size()) / runUp.sampleRate : 0.0;
    ui->statusLabel->setText(QStringLiteral("Run-up from %1 to %2 rpm in %3 s")
                                 .arg(shown.speedAt(0.0).value_or(0.0), 0, 'f', 0)
                                 .arg(shown.speedAt(seconds).value_or(0.0), 0, 'f', 0)
                                 .arg(seconds, 0, 'f', 1)
                             + loudestText(shown));
    soundStarted_ = false;
    soundOver_ = false;
    startFollowing();
}

void TFcampbell::showStopped(const QString& message)
{
    ui->statusLabel->setText(message);
    ui->progressBar->hide();
    ui->cancelButton->hide();
}

// The timer runs only while there is a sound of the shown run-up that may move the cursor.
void TFcampbell::startFollowing()
{
    // The function is tested before it is called, since calling an empty std::function throws. A
    // negative position counts as a value, so the timer already runs while the sound has yet to
    // begin.
    if (playedSeconds_ && recording_ && !soundOver_ && isVisible() && playedSeconds_().has_value())
        cursorTimer_->start();
}

bool TFcampbell::followsPlayback() const
{
    return cursorTimer_->isActive();
}

void TFcampbell::followPlayback()
{
    const tessary::CampbellDiagram* shown = diagram();
    const std::optional<double> played = shown && playedSeconds_ ? playedSeconds_() : std::nullopt;
    // No speed comes back for a time before the sound or past its end, and the cursor is then
    // hidden. Before the start, at -1 say, neither branch below is taken and the timer goes on
    // waiting.
    const std::optional<double> speed = played ? shown->speedAt(*played) : std::nullopt;
    ui->diagramView->setCursorSpeed(speed);
    if (speed)
        soundStarted_ = true;
    // Replaced by another sound, or played to its end (the player then reports nothing playing,
    // or a position past the sound): nothing will move until the next run-up.
    else if (!played || soundStarted_) {
        soundOver_ = true;
        cursorTimer_->stop();
    }
}

void TFcampbell::savePicture(const QString& path) const
{
    // Before the first result there is no diagram; the call then writes nothing and raises
    // nothing.
    if (const tessary::CampbellDiagram* shown = diagram())
        tessary::saveCampbellPicture(*shown, path);
}

void TFcampbell::saveSound(const QString& path) const
{
    if (recording_)
        tessary::saveRunUpSound(recording_->soundImage, path);
}

const tessary::CampbellDiagram* TFcampbell::diagram() const
{
    return ui->diagramView->diagram();
}

std::optional<double> TFcampbell::cursorSpeed() const
{
    return ui->diagramView->cursorSpeed();
}

void TFcampbell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startFollowing();
}

void TFcampbell::hideEvent(QHideEvent* event)
{
    // A hidden window needs no cursor. showEvent() starts the timer again if the sound is still
    // there to follow.
    cursorTimer_->stop();
    QWidget::hideEvent(event);
}

void TFcampbell::closeEvent(QCloseEvent* event)
{
    // The visible Cancel button is the mark of a run-up under way: showComputing() shows it,
    // showResult() and showStopped() hide it. It has to be asked here, before the close hides the
    // window and the button with it.
    if (ui->cancelButton->isVisible())
        emit cancelRequested();
    QWidget::closeEvent(event);
}

void TFcampbell::savePictureClick()
{
    tessary::guarded([this] {
        QString filter;
        const QString path =
            QFileDialog::getSaveFileName(this, QStringLiteral("Save picture"), QStringLiteral("runup.png"),
                                         tessary::chart::pictureFilters(), &filter);
        if (!path.isEmpty())
            savePicture(tessary::chart::pictureTarget(path, filter).path);
    });
}

void TFcampbell::saveSoundClick()
{
    tessary::guarded([this] {
        QString filter;
        const QString path =
            QFileDialog::getSaveFileName(this, QStringLiteral("Save sound"), QStringLiteral("runup.wav"),
                                         QStringLiteral("WAV sound (*.wav)"), &filter);
        if (!path.isEmpty())
            saveSound(withWavSuffix(path));
    });
}
