// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare window: an ear test of two sounds, each a demo, the reference tone, the explorer's
// result or a demo's saved files. One key (Space) or one button switches between them at the same
// place in the loop; they may switch by themselves every few seconds, be matched in loudness, or be
// compared blind (ABX). The main window shows the sound heard as it shows a demo, except X in a
// blind test, which would give the answer away.
//
// Each source's psychoacoustic figures (loudness, sharpness, its most prominent tone) are shown
// under it once it has been read, marked relative where its file states no calibration.
//
// Controls: HeardReadOut, SourceA, FiguresA, SourceB, FiguresB, SwitchButton, AutoSwitch, AutoSwitchSeconds,
// MatchLoudness, GainsReadOut, BlindTrials, StartBlind, HearA, HearB, HearX, AnswerA, AnswerB,
// BlindReadOut, CloseButton.
#pragma once

#include "demo/compare_session.h"
#include "demo/demo_view.h"
#include "demo/shown.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
namespace Ui {
class TFcompare;
}
namespace tessary::sim {
struct ExploreResult;
}

class TFcompare : public QWidget {
    Q_OBJECT
public:
    // What a source is taken from besides the files: a demo's data set as loaded at start, and
    // the explorer's result on show with its data set (null when there is none).
    struct Sources {
        std::function<std::shared_ptr<const TMatrix>(int demoNumber)> demoDataSet;
        std::function<std::shared_ptr<const tessary::sim::ExploreResult>()> exploreResult;
        std::function<std::shared_ptr<const TMatrix>()> exploreDataSet;
    };

    // view: the main window's controls the heard sound is shown in; they outlive this window.
    TFcompare(const tessary::DemoView& view, tessary::ListeningSound& sound, Sources sources,
              QWidget* parent = nullptr);
    ~TFcompare() override;

    tessary::CompareSession& session() { return session_; }
    // What the main window shows of the sound heard.
    const tessary::Shown& onScreen() const { return onScreen_; }
    // Takes a side's sound from a demo's saved files, as the "Saved demo files..." item does after
    // its file dialog.
    void chooseSavedFiles(tessary::Side side, const QString& dataFile);

signals:
    // The main window shows the sound now heard (onScreen()).
    void sourceShown();

protected:
    // Closing stops the switching by itself; the sound plays on.
    void hideEvent(QHideEvent* event) override;

private slots:
    void SwitchButtonClick();
    void AutoSwitchClick();
    void MatchLoudnessClick();
    void StartBlindClick();
    void HearXClick();

private:
    enum SourceItem { kToneItem = 12, kExploreItem, kSavedItem };

    void fillSources();
    void connectControls();
    void sourceChosen(tessary::Side side);
    void loadSource(tessary::Side side, int item, const QString& savedFile = {});
    bool ensureLoaded();
    void hear(tessary::Side side);
    void answer(tessary::Side side);
    void showHeard();
    void showGains();
    void showFigures(tessary::Side side);
    void showBlindState();
    QComboBox* combo(tessary::Side side) const;

    std::unique_ptr<Ui::TFcompare> ui;
    tessary::DemoView view_;
    Sources sources_;
    tessary::CompareSession session_;
    tessary::Shown onScreen_;
    QTimer autoSwitch_;
    int loadedItem_[2] = {0, 0};  // the item each side's sound was taken from; 0 before one
};
