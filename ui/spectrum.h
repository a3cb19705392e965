// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum window: the narrow-band spectrum of the data set the main window shows, A-weighted
// and unweighted, its 1/3-octave band levels, its overall A-weighted level beside the report's,
// markers at the frequencies the report names, and the spectrum shown before it in grey.
//
// It follows whoever calls showDataSet() (the main window's dataSetShown signal); it reads no
// file. The controls keep their object names (SpectrumChart, DataSetTitle, LevelReadOut,
// EmptyNote, PointerReadOut, SavePicture, CopyData, CloseButton); the chart's series, which the
// chart owns, are found among its series() by theirs (SpectrumA, SpectrumUnweighted, SpectrumPrevious, ThirdOctaveBands, PhaseHarmonics,
// StrokeFrequency, SwitchingFrequency, StatorModes).
#pragma once

#include "sim/spectrum_analysis.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace Ui { class TFspectrum; }
class QLineSeries;
class TMatrix;

class TFspectrum : public QWidget {
    Q_OBJECT
public:
    explicit TFspectrum(QWidget* parent = nullptr);
    ~TFspectrum() override;

    // The halves of the window's commands behind their dialogs: the chart as a picture (PNG, or
    // SVG for a path ending in .svg; throws std::runtime_error when it cannot be written), and
    // the tab-separated text Copy data puts on the clipboard.
    void savePicture(const QString& path);
    QString dataText() const;

    // The spectrum shown now; empty before any data set and for a data set without sound.
    const tessary::sim::PressureSpectrum& spectrum() const;

public slots:
    // Draws the data set's spectrum (row 1 time, row 2 pressure in Pa) with the markers of the
    // report's lines; what was shown before becomes the grey comparison. The window keeps no
    // pointer to the data set. A null or silent data set shows an empty spectrum and a note.
    void showDataSet(const TMatrix* dataSet, const QStringList& reportLines);

private slots:
    void SavePictureClick();
    void CopyDataClick();
    void CloseButtonClick();

private:
    struct Shown {
        tessary::sim::PressureSpectrum spectrum;
        std::vector<tessary::sim::SpectrumLine> lines;  // those the chart shows, by frequency
        QString title;
    };

    void buildSeries();
    void drawCurrent();
    void drawMarkers(const QStringList& reportLines);
    void showLevels(const QStringList& reportLines);
    void showPointer(double frequency, double level);
    void fitLevelAxis();

    std::unique_ptr<Ui::TFspectrum> ui;
    Shown current_;
    std::optional<Shown> previous_;

    QLineSeries* weighted_ = nullptr;
    QLineSeries* unweighted_ = nullptr;
    QLineSeries* comparison_ = nullptr;
    QLineSeries* bandTops_ = nullptr;
    QLineSeries* bandFloor_ = nullptr;
    QLineSeries* phaseHarmonics_ = nullptr;
    QLineSeries* strokeFrequency_ = nullptr;
    QLineSeries* switchingFrequency_ = nullptr;
    QLineSeries* statorModes_ = nullptr;
};

// The reference tone as a data set (row 1 time, row 2 pressure), as it sounds: a sine at its
// frequency and level over a whole number of periods, so that it is one line of the spectrum.
std::unique_ptr<TMatrix> referenceToneDataSet();
