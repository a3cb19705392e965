#include "lyd1.h"

#include "ui_lyd1.h"

#include "app/error_box.h"
#include "demo/catalogue.h"
#include "demo/commands.h"
#include "demo/demo_view.h"
#include "ui/aboutlyd.h"
#include "ui/artwork.h"
#include "ui/fixed_line_height.h"
#include "ui/init.h"
#include "ui/Umodel.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

#include <cstdio>
#include <cstdlib>

using tessary::guarded;

namespace {

constexpr int EmptyReportLines = 61;
constexpr int ReportLineHeight = 13;

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

TFDEMOSOUND::TFDEMOSOUND(tessary::SoundPlayer& player, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFDEMOSOUND>()), player_(player)
{
    tessary::ensureArtworkLoaded();
    ui->setupUi(this);
    Image1 = ui->Image1;
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    Image2 = ui->Image2;
    Image3 = ui->Image3;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    Button3 = ui->Button3;
    Button4 = ui->Button4;
    Chart1 = ui->Chart1;
    Button5 = ui->Button5;
    Button6 = ui->Button6;
    Button7 = ui->Button7;
    Button8 = ui->Button8;
    Button9 = ui->Button9;
    Button10 = ui->Button10;
    Button12 = ui->Button12;
    BitBtn1 = ui->BitBtn1;
    ListBox1 = ui->ListBox1;
    Button11 = ui->Button11;
    Panel1 = ui->Panel1;
    Panel2 = ui->Panel2;
    About2 = ui->About2;
    exit1 = ui->exit1;
    Showmodel1 = ui->Showmodel1;

    // White client area, also around the controls when the window is larger than the layout.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->clientArea->setPalette(white);
    ui->clientArea->viewport()->setPalette(white);
    ui->clientArea->viewport()->setAutoFillBackground(true);
    ui->clientCanvas->setPalette(white);
    ui->clientArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* panel : {Panel1, Panel2}) {
        QPalette face = panel->palette();
        face.setColor(QPalette::Window, face.color(QPalette::Button));
        panel->setPalette(face);
    }

    ListBox1->setItemDelegate(new tessary::FixedLineHeightDelegate(ReportLineHeight, ListBox1));
    for (int i = 0; i < EmptyReportLines; ++i)
        ListBox1->addItem(QString());

    // The captions come from the catalogue, so buttons and files cannot drift apart.
    for (const tessary::DemoEntry& demo : tessary::DemoCatalogue)
        findChild<QPushButton*>(toQString(demo.button))->setText(toQString(demo.caption));
    Button12->setText(toQString(tessary::ReferenceTone.caption));
    BitBtn1->setText(toQString(tessary::StopButton.caption));

    loadPictures();
    setWindowIcon(QIcon(QStringLiteral(":/art/gear.svg")));

    // The frame's outer bounds when restored from maximised are 79, 82, 1006 x 754; the client
    // area is smaller by the frame and the menu bar, which are the window manager's.
    setGeometry(79 + 8, 82 + 31, 1006 - 16, 754 - 39);

    connect(Button1, &QPushButton::clicked, this, &TFDEMOSOUND::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFDEMOSOUND::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFDEMOSOUND::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFDEMOSOUND::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFDEMOSOUND::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFDEMOSOUND::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFDEMOSOUND::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TFDEMOSOUND::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TFDEMOSOUND::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TFDEMOSOUND::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TFDEMOSOUND::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TFDEMOSOUND::Button12Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFDEMOSOUND::BitBtn1Click);
    connect(About2, &QAction::triggered, this, &TFDEMOSOUND::About2Click);
    connect(Showmodel1, &QAction::triggered, this, &TFDEMOSOUND::Showmodel1Click);
    connect(exit1, &QAction::triggered, this, &TFDEMOSOUND::exit1Click);

    Button1->setFocus();
    FormCreate();
}

TFDEMOSOUND::~TFDEMOSOUND() = default;

void TFDEMOSOUND::setCompanions(TFmodel* model, TAboutBox* aboutBox, TInitialize* initialize)
{
    model_ = model;
    aboutBox_ = aboutBox;
    initialize_ = initialize;
}

tessary::DemoView TFDEMOSOUND::demoView() const
{
    return {ListBox1, Panel2, Chart1};
}

void TFDEMOSOUND::loadPictures()
{
    Image1->setPixmap(tessary::renderArtwork(QStringLiteral(":/art/motor.svg"), Image1->size()));
    Image2->setPixmap(tessary::renderArtwork(QStringLiteral(":/art/motor-mirrored.svg"), Image2->size()));
    Image3->setPixmap(tessary::renderArtwork(QStringLiteral(":/art/banner.svg"), QSize(604, 47)));
}

void TFDEMOSOUND::setVisible(bool visible)
{
    if (visible && !shownBefore_) {
        shownBefore_ = true;
        FormShow();
    }
    QMainWindow::setVisible(visible);
    if (visible)
        Button1->setFocus();
}

void TFDEMOSOUND::FormCreate()
{
    guarded([] {});
}

void TFDEMOSOUND::FormShow()
{
    guarded([this] {
        if (initialize_)
            tessary::loadDemoDataSets(*initialize_, dataSets_);
    });
}

void TFDEMOSOUND::demoClick(int demoNumber)
{
    guarded([this, demoNumber] {
        tessary::demoCommand(demoNumber, demoView(), dataSets_[demoNumber - 1].get(), player_);
    });
}

void TFDEMOSOUND::Button12Click()
{
    guarded([this] { tessary::referenceToneCommand(demoView(), player_); });
}

void TFDEMOSOUND::BitBtn1Click()
{
    guarded([this] { tessary::stopCommand(player_); });
}

void TFDEMOSOUND::About2Click()
{
    guarded([this] {
        if (aboutBox_)
            aboutBox_->ShowModal();
    });
}

void TFDEMOSOUND::Showmodel1Click()
{
    guarded([this] {
        if (model_)
            model_->ShowModal();
    });
}

void TFDEMOSOUND::exit1Click()
{
    guarded([] {
        // Ends the process from inside the menu handler: no close events, no questions. The
        // sound ends with the process.
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    });
}
