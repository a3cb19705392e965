// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up window: the Campbell diagram of the last run-up computed, the progress of the one
// under way with its Cancel button, a status line, and "Save picture..." and "Save sound...".
// It computes nothing: what the run-up command reports is handed to it. Runs on the user-interface
// thread.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
namespace Ui {
class TFcampbell;
}
namespace tessary {
class CampbellDiagram;
struct RunUpRecording;
}  // namespace tessary

// The controls are reached by object name: diagramView, statusLabel, progressBar, cancelButton,
// savePictureButton, saveSoundButton.
class TFcampbell : public QWidget {
    Q_OBJECT
public:
    // Seconds of the run-up's sound played so far, asked to place the cursor: negative while it
    // does not play, none once another sound has replaced it. A value outside the sound hides
    // the cursor.
    using PlaybackPosition = std::function<std::optional<double>()>;

    // playedSeconds: where the sound has got to; an empty function shows no cursor.
    explicit TFcampbell(PlaybackPosition playedSeconds = {}, QWidget* parent = nullptr);
    ~TFcampbell() override;

    // A run-up has started: the progress shows, Cancel is offered; the last result stays shown.
    void showComputing();
    void showProgress(double fraction);  // 0..1
    // A finished run-up: its diagram replaces the last, and both saves are offered.
    void showResult(std::shared_ptr<const tessary::RunUpRecording> recording);
    // The run-up did not finish (cancelled or failed): the message in the status line; the last
    // result stays shown and can still be saved.
    void showStopped(const QString& message);

    // Moves the cursor to where the sound has got to (the window's timer calls it). The timer
    // stops once the sound has ended or been replaced: nothing moves any more.
    void followPlayback();
    bool followsPlayback() const;

    // The save commands with the path already chosen; they raise std::runtime_error on failure.
    void savePicture(const QString& path) const;
    void saveSound(const QString& path) const;

    const tessary::CampbellDiagram* diagram() const;
    std::optional<double> cursorSpeed() const;

signals:
    void cancelRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Closing the window while a run-up is computed cancels it: nobody would see or hear it.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void savePictureClick();
    void saveSoundClick();

private:
    void startFollowing();

    std::unique_ptr<Ui::TFcampbell> ui;
    std::shared_ptr<const tessary::RunUpRecording> recording_;
    const PlaybackPosition playedSeconds_;
    QTimer* cursorTimer_ = nullptr;
    bool soundStarted_ = false;  // the position has been inside the sound since the last result
    bool soundOver_ = false;     // it has ended since, or another sound has replaced it
};
