// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: demo buttons, chart, report list, level read-out and menu.
//
// The controls keep the object names of the window's design (Button1 ... Button12, BitBtn1,
// Chart1, ListBox1, Panel1, Panel2, the menu items About2, Showmodel1, Showspectrum1, Explore1,
// Compare1, exit1); code outside the window reaches them with findChild() by those names.
//
// A push button with the focus runs on Enter as on Space (the layout marks every button
// auto-default); a main window has no default button, so Enter elsewhere runs nothing.
//
// The window knows none of the windows that start-up creates after it: the model window, the
// About box and the progress window follow its signals (the application connects them). The lab
// windows (spectrum, explorer, compare) are its own: each is made at its first opening with all it
// needs, as a child of this window, whose close ends the program; they go first when this window
// goes, before the sound and the data sets they use.
#pragma once

#include "demo/shown.h"
#include "demo/startup_loading.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

namespace Ui {
class TFDEMOSOUND;
}
namespace tessary {
class PlayerListeningSound;
class SoundPlayer;
struct DemoView;
}  // namespace tessary

class TFcompare;
class TFexplore;
class TFspectrum;
class TMatrix;

class TFDEMOSOUND : public QMainWindow {
    Q_OBJECT
public:
    explicit TFDEMOSOUND(tessary::SoundPlayer& player, QWidget* parent = nullptr);
    // The lab windows go first, each joining its workers.
    ~TFDEMOSOUND() override;

    // The first showing runs the start-up loading before anything of the window is on screen.
    void setVisible(bool visible) override;

    const tessary::DemoDataSets& dataSets() const { return dataSets_; }

signals:
    // A data set has been shown: after each demo command that drew its traces, with the demo's
    // data set and the report lines it listed; after an explored drive, likewise; and after the
    // reference tone, with the tone as a data set and its caption as the only line.
    void dataSetShown(const tessary::Shown& shown);

    // The menu's "Show model" and "About": the model window or the About box is to be shown
    // modally, before the handler returns.
    void modelWindowRequested();
    void aboutBoxRequested();

    // The start-up loading, which the first showing runs before the window is on screen: it has
    // begun; demo n's data set is read next (n = 1 ... 11); it has ended, loaded or stopped by a
    // failure, which the error box reports after this.
    void loadingBegun();
    void loadingStepped(int demoNumber);
    void loadingEnded();

public slots:
    // The demo buttons' handlers as the design names them, one per catalogue row, each running
    // that row's demo; a click reaches the same command through the catalogue's row.
    void Button1Click() { runDemo(1); }
    void Button2Click() { runDemo(2); }
    void Button3Click() { runDemo(3); }
    void Button4Click() { runDemo(4); }
    void Button5Click() { runDemo(5); }
    void Button6Click() { runDemo(6); }
    void Button7Click() { runDemo(7); }
    void Button8Click() { runDemo(8); }
    void Button9Click() { runDemo(9); }
    void Button10Click() { runDemo(10); }
    void Button11Click() { runDemo(11); }

private slots:
    void FormCreate();
    void FormShow();
    void Button12Click();
    void BitBtn1Click();
    void About2Click();
    void Showmodel1Click();
    void Showspectrum1Click();
    void Explore1Click();
    void Compare1Click();
    void exit1Click();

private:
    void paintClientAreaWhite();
    void colourHeadings();
    void fillEmptyReport();
    void captionButtonsFromCatalogue();
    void loadPictures();
    void placeRestoredFrame();
    void connectHandlers();
    void runDemo(int demoNumber);
    void abandonExploring();
    tessary::DemoView demoView() const;
    void announce(const tessary::Shown& shown);

    std::unique_ptr<Ui::TFDEMOSOUND> ui;
    tessary::SoundPlayer& player_;
    tessary::DemoDataSets dataSets_;
    bool shownBefore_ = false;
    // What was shown last, for a spectrum window that opens after it.
    tessary::Shown lastShown_;
    // The band solo and the ear test play through it; made with the window.
    std::unique_ptr<tessary::PlayerListeningSound> listening_;
    // The lab windows, null until their first opening. Qt's parent (this window) owns them; the
    // destructor deletes them, in this order, before the members above go.
    TFcompare* compare_ = nullptr;
    TFexplore* explorer_ = nullptr;
    TFspectrum* spectrum_ = nullptr;
    int demoOnShow_ = 0;  // the demo whose report, traces and sound are shown; 0 for anything else
};
