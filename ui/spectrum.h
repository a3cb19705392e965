// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum window: the narrow-band spectrum of the data set the main window shows, A-weighted
// and unweighted, its 1/3-octave band levels, its overall A-weighted level beside the report's,
// its loudness, sharpness and most prominent tone,
// markers at the frequencies the report names, and the spectrum shown before it in grey.
//
// It follows whoever calls showDataSet() (the main window's dataSetShown signal); it reads no
// file. The spectrum is computed by its step off the user-interface thread and drawn when it
// arrives; spectrumShown() tells that it has been. The controls keep their object names (SpectrumChart, DataSetTitle, LevelReadOut,
// PsychoacousticReadOut, EmptyNote, PointerReadOut, Solo, BandReadOut, ListenForBands, SavePicture, CopyData, CloseButton);
// the chart's series, which the
// chart owns, are found among its series() by theirs (SpectrumA, SpectrumUnweighted, SpectrumPrevious, ThirdOctaveBands, PhaseHarmonics,
// StrokeFrequency, SwitchingFrequency, StatorModes).
//
// Band solo: a band is chosen by a drag along the frequency axis, a click on a 1/3-octave bar, or
// from the bands the report's "Listen for" line names; it is shaded in the chart, and "Solo" has
// the sound that plays band-passed to it, whatever plays it, while the window is open: closing or
// hiding the window switches Solo off (the band stays chosen). Minimising it does not.
#pragma once

#include "demo/frequency_band.h"
#include "demo/listening_sound.h"

#include "demo/spectrum_step.h"
#include "sim/spectrum_analysis.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class TFspectrum;
}
class QAbstractSeries;
class QAreaSeries;
class QHideEvent;
class QLineSeries;

class TFspectrum : public QWidget {
    Q_OBJECT
public:
    // listening: what Solo band-passes; null leaves Solo without a sound (as in a window made on
    // its own).
    explicit TFspectrum(tessary::ListeningSound* listening = nullptr, QWidget* parent = nullptr);
    ~TFspectrum() override;

    // The halves of the window's commands behind their dialogs: the chart as a picture (PNG, or
    // SVG for a path ending in .svg; throws std::runtime_error when it cannot be written), and
    // the tab-separated text Copy data puts on the clipboard.
    void savePicture(const QString& path);
    QString dataText() const;

    // The spectrum shown now; empty before any data set and for a data set without sound.
    const tessary::sim::PressureSpectrum& spectrum() const;

    // The band chosen, shaded in the chart; nothing before one is.
    std::optional<tessary::FrequencyBand> band() const { return band_; }
    // Chooses the band, as a drag, a bar or the "Listen for" list does; `from` says how, for the
    // read-out. With Solo on, the sound follows at once.
    void chooseBand(const tessary::FrequencyBand& band, const QString& from);
    // The bands the shown report's "Listen for" line names.
    const std::vector<tessary::NamedBand>& listenForBands() const { return listenForBands_; }

public slots:
    // Has the spectrum of the data set (row 1 time, row 2 pressure in Pa) computed, then shows it
    // as showSpectrum() does. The window keeps no pointer to the data set.
    void showDataSet(const tessary::Shown& shown);
    // Draws a spectrum with the markers and the level its report names; what was shown before
    // becomes the grey comparison. An empty spectrum (no data set, or one without sound) shows a
    // note instead.
    void showSpectrum(const tessary::ShownSpectrum& result);

protected:
    void hideEvent(QHideEvent* event) override;

signals:
    // A spectrum has been drawn.
    void spectrumShown();

private slots:
    void SavePictureClick();
    void CopyDataClick();
    void CloseButtonClick();
    void SoloClick();
    void frequencyAxisDragged(double from, double to, bool finished);
    void plotClicked(double frequency, double level);
    void listenForChosen(int index);

private:
    struct Drawn {
        tessary::sim::PressureSpectrum spectrum;
        std::vector<tessary::sim::SpectrumLine> lines;  // those the chart shows, by frequency
        std::vector<tessary::sim::SpectrumLine> peaks;  // the lines the pointer snaps to
        QString title;
        std::optional<tessary::psychoacoustics::Figures> figures;
    };

    void buildSeries();
    void drawCurrent();
    void drawMarkers(const tessary::sim::SpectrumMarkers& markers);
    void arrangeLegend();
    void clearPointer();
    void describeChart();
    QString header() const;
    void showLevels(const QString& reported);
    void showFigures(const std::optional<tessary::psychoacoustics::Figures>& figures);
    void showPointer(double frequency, double level);
    void fitLevelAxis();
    void showListenFor(const QString& listenFor);
    void showBand();

    std::unique_ptr<Ui::TFspectrum> ui;
    tessary::SpectrumStep step_;
    Drawn current_;
    std::optional<Drawn> previous_;

    QList<QAbstractSeries*> drawingOrder_;  // back to front
    QAreaSeries* bands_ = nullptr;
    QLineSeries* weighted_ = nullptr;
    QLineSeries* unweighted_ = nullptr;
    QLineSeries* comparison_ = nullptr;
    QLineSeries* bandTops_ = nullptr;
    QLineSeries* bandFloor_ = nullptr;
    QLineSeries* phaseHarmonics_ = nullptr;
    QLineSeries* strokeFrequency_ = nullptr;
    QLineSeries* switchingFrequency_ = nullptr;
    QLineSeries* statorModes_ = nullptr;

    tessary::ListeningSound* const listening_;
    std::optional<tessary::FrequencyBand> band_;
    QString bandFrom_;  // how the band was chosen
    std::vector<tessary::NamedBand> listenForBands_;
};
