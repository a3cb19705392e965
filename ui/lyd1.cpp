// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lyd1.h"

#include "ui_lyd1.h"

#include "demo/catalogue.h"
#include "demo/commands.h"
#include "demo/demo_view.h"
#include "demo/player_listening_sound.h"
#include "data/matrix.h"
#include "platform/chart/chart_picture.h"
#include "platform/chart/scoped_chart_title.h"
#include "ui/artwork.h"
#include "ui/compare.h"
#include "ui/demo_chart.h"
#include "ui/explore.h"
#include "ui/fixed_line_height.h"
#include "ui/shell/error_box.h"
#include "ui/spectrum.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>

#include <cstdlib>

using tessary::guarded;

namespace {

constexpr int kEmptyReportLines = 61;
constexpr int kReportLineHeight = 13;

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

TFDEMOSOUND::TFDEMOSOUND(tessary::SoundPlayer& player, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFDEMOSOUND>()), player_(player),
      listening_(std::make_unique<tessary::PlayerListeningSound>(player))
{
    tessary::ensureArtworkLoaded();
    ui->setupUi(this);
    paintClientAreaWhite();
    colourHeadings();
    ui->Chart1->setLook(tessary::demoChartLook());
    fillEmptyReport();
    captionButtonsFromCatalogue();
    loadPictures();
    setWindowIcon(tessary::programIcon());
    placeRestoredFrame();
    connectHandlers();
    ui->Button1->setFocus();
    FormCreate();
}

// Qt's parent would delete the lab windows only after this window's members had gone: the sound
// they play through, the data sets and what was shown. They go here instead, each joining its
// workers; the compare window first, as it asks the explorer for its result.
TFDEMOSOUND::~TFDEMOSOUND()
{
    delete compare_;
    delete explorer_;
    delete spectrum_;
}

// White client area, also around the controls when the window is larger than the layout; the
// two panels keep the button face.
void TFDEMOSOUND::paintClientAreaWhite()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->clientArea->setPalette(white);
    ui->clientArea->viewport()->setPalette(white);
    ui->clientArea->viewport()->setAutoFillBackground(true);
    ui->clientCanvas->setPalette(white);
    ui->clientArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* panel : {ui->Panel1, ui->Panel2}) {
        QPalette face = panel->palette();
        face.setColor(QPalette::Window, face.color(QPalette::Button));
        panel->setPalette(face);
    }
}

// Maroon headings, through the palette: a style sheet would give each label a style of its own,
// parsed and built at start-up, for one colour.
void TFDEMOSOUND::colourHeadings()
{
    for (QLabel* heading : {ui->Label1, ui->Label2}) {
        QPalette maroon = heading->palette();
        maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
        heading->setPalette(maroon);
    }
}

void TFDEMOSOUND::fillEmptyReport()
{
    ui->ListBox1->setItemDelegate(new tessary::FixedLineHeightDelegate(kReportLineHeight, ui->ListBox1));
    for (int i = 0; i < kEmptyReportLines; ++i)
        ui->ListBox1->lines().append({});
    ui->ListBox1->lines().publish();
}

// The captions come from the catalogue, so buttons and files cannot drift apart.
void TFDEMOSOUND::captionButtonsFromCatalogue()
{
    for (const tessary::DemoEntry& demo : tessary::kDemoCatalogue)
        findChild<QPushButton*>(toQString(demo.button))->setText(toQString(demo.caption));
    ui->Button12->setText(toQString(tessary::kReferenceTone.caption));
    ui->BitBtn1->setText(toQString(tessary::kStopButton.caption));
}

void TFDEMOSOUND::loadPictures()
{
    const QPixmap motor = tessary::renderArtwork(QStringLiteral(":/art/motor.svg"), ui->Image1->size());
    ui->Image1->setPixmap(motor);
    // The second motor faces the first: the same drawing mirrored, which spares rendering the
    // large drawing twice at start-up.
    QImage facing = motor.toImage().mirrored(true, false);
    facing.setDevicePixelRatio(motor.devicePixelRatio());
    ui->Image2->setPixmap(QPixmap::fromImage(facing));
    ui->Image3->setPixmap(tessary::renderArtwork(QStringLiteral(":/art/banner.svg"), QSize(604, 47)));
    // The Stop button's stock glyph, at the icon size its layout gives.
    ui->BitBtn1->setIcon(tessary::glyphIcon(QStringLiteral(":/art/abort.svg"), ui->BitBtn1->iconSize().width()));
}

// The frame's outer bounds when restored from maximised are 79, 82, 1006 x 754; the client area
// is smaller by the frame and the menu bar, which are the window manager's.
void TFDEMOSOUND::placeRestoredFrame()
{
    setGeometry(79 + 8, 82 + 31, 1006 - 16, 754 - 39);
}

// A demo button is one catalogue row: its button runs the demo of the row's number.
void TFDEMOSOUND::connectHandlers()
{
    for (const tessary::DemoEntry& demo : tessary::kDemoCatalogue)
        connect(findChild<QPushButton*>(toQString(demo.button)), &QPushButton::clicked, this,
                [this, number = demo.number] { runDemo(number); });
    connect(ui->Button12, &QPushButton::clicked, this, &TFDEMOSOUND::Button12Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFDEMOSOUND::BitBtn1Click);
    connect(ui->About2, &QAction::triggered, this, &TFDEMOSOUND::About2Click);
    connect(ui->Showmodel1, &QAction::triggered, this, &TFDEMOSOUND::Showmodel1Click);
    connect(ui->Showspectrum1, &QAction::triggered, this, &TFDEMOSOUND::Showspectrum1Click);
    connect(ui->Chart1, &TChartView::savePictureRequested, this, [this] {
        guarded([this] {
            // The picture names the demo or drive it shows, under the chart's own title.
            QChart& chart = *ui->Chart1->chart();
            const QString shown = lastShown_.title();
            const tessary::chart::ScopedChartTitle title(
                chart, shown.isEmpty()
                           ? chart.title()
                           : chart.title().toHtmlEscaped() + QStringLiteral("<br>") + shown.toHtmlEscaped());
            tessary::chart::askAndSaveChartPicture(*ui->Chart1, this, QStringLiteral("chart.png"));
        });
    });
    connect(ui->Explore1, &QAction::triggered, this, &TFDEMOSOUND::Explore1Click);
    connect(ui->Compare1, &QAction::triggered, this, &TFDEMOSOUND::Compare1Click);
    connect(ui->exit1, &QAction::triggered, this, &TFDEMOSOUND::exit1Click);
}

tessary::DemoView TFDEMOSOUND::demoView() const
{
    return {ui->ListBox1, ui->Panel2, ui->Chart1, tessary::demoTraceAxisTitles()};
}

void TFDEMOSOUND::setVisible(bool visible)
{
    if (visible && !shownBefore_) {
        shownBefore_ = true;
        FormShow();
    }
    QMainWindow::setVisible(visible);
    if (visible)
        ui->Button1->setFocus();
}

void TFDEMOSOUND::FormCreate() {}

void TFDEMOSOUND::FormShow()
{
    guarded([this] {
        emit loadingBegun();
        // Told before the error box of a failed loading comes up.
        const auto ended = qScopeGuard([this] { emit loadingEnded(); });
        tessary::loadDemoDataSets(dataSets_, [this](int demoNumber) { emit loadingStepped(demoNumber); });
    });
}

// A command given here is newer than any change in the explorer: the explorer's result must not
// replace what the command shows or plays.
void TFDEMOSOUND::abandonExploring()
{
    if (explorer_)
        explorer_->abandonComputation();
}

void TFDEMOSOUND::runDemo(int demoNumber)
{
    abandonExploring();
    guarded([this, demoNumber] {
        tessary::demoCommand(demoNumber, demoView(), dataSets_[demoNumber - 1], player_,
                             [this, demoNumber](const tessary::Shown& shown) {
                                 announce(shown);
                                 demoOnShow_ = demoNumber;
                                 // The explorer starts from what is heard.
                                 if (explorer_)
                                     explorer_->followDemo(demoNumber);
                             });
    });
}

void TFDEMOSOUND::Button12Click()
{
    abandonExploring();
    guarded([this] {
        demoOnShow_ = 0;
        announce(tessary::referenceToneCommand(demoView(), player_));
    });
}

void TFDEMOSOUND::announce(const tessary::Shown& shown)
{
    lastShown_ = shown;
    emit dataSetShown(shown);
}

void TFDEMOSOUND::BitBtn1Click()
{
    abandonExploring();
    guarded([this] { tessary::stopCommand(player_); });
}

void TFDEMOSOUND::About2Click()
{
    guarded([this] { emit aboutBoxRequested(); });
}

void TFDEMOSOUND::Showmodel1Click()
{
    guarded([this] { emit modelWindowRequested(); });
}

void TFDEMOSOUND::Showspectrum1Click()
{
    guarded([this] {
        if (!spectrum_) {
            spectrum_ = new TFspectrum(listening_.get(), this);
            connect(this, &TFDEMOSOUND::dataSetShown, spectrum_, &TFspectrum::showDataSet);
            if (lastShown_.dataSet)
                spectrum_->showDataSet(lastShown_);
        }
        spectrum_->show();
        spectrum_->raise();
        spectrum_->activateWindow();
    });
}

// The explorer is a window beside this one, not a dialog: it stays open while the demos are used.
void TFDEMOSOUND::Explore1Click()
{
    guarded([this] {
        // It computes nothing before the user changes a setting or picks a demo to start from.
        if (!explorer_) {
            explorer_ = new TFexplore(demoView(), player_, this);
            // Its results are shown here as a demo is, so the windows that follow this one
            // follow them too.
            connect(explorer_, &TFexplore::resultShown, this, [this] {
                demoOnShow_ = 0;
                announce(explorer_->onScreen());
            });
            if (demoOnShow_ > 0)
                explorer_->followDemo(demoOnShow_);
        }
        explorer_->show();
        explorer_->raise();
        explorer_->activateWindow();
    });
}

// The ear test is a window beside this one too; the sound it plays is shown here as a demo is.
void TFDEMOSOUND::Compare1Click()
{
    guarded([this] {
        if (!compare_) {
            TFcompare::Sources sources;
            sources.demoDataSet = [this](int demoNumber) { return dataSets_[demoNumber - 1]; };
            sources.exploreResult = [this] { return explorer_ ? explorer_->shownResult() : nullptr; };
            sources.exploreDataSet = [this] { return explorer_ ? explorer_->onScreen().dataSet : nullptr; };
            compare_ = new TFcompare(demoView(), *listening_, std::move(sources), this);
            connect(compare_, &TFcompare::sourceShown, this, [this] {
                abandonExploring();
                demoOnShow_ = 0;
                announce(compare_->onScreen());
            });
        }
        compare_->show();
        compare_->raise();
        compare_->activateWindow();
    });
}

void TFDEMOSOUND::exit1Click()
{
    guarded([this] {
        // The program ends at once: no close events, no questions. The sound stops here; leaving
        // the event loop then lets the windows go in order, each joining its workers, rather
        // than ending the process under a worker that is still computing or writing.
        tessary::stopCommand(player_);
        QCoreApplication::exit(EXIT_SUCCESS);
    });
}
