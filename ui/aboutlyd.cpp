#include "aboutlyd.h"

#include "ui_aboutlyd.h"

#include "ui/artwork.h"
#include "ui/fixed_line_height.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int ListLineHeight = 13;
const QColor Maroon(128, 0, 0);

}  // namespace

namespace tessary {

QPoint centredOnScreen(const QRect& screen, QSize frame)
{
    return {screen.x() + std::max(0, (screen.width() - frame.width()) / 2),
            screen.y() + std::max(0, (screen.height() - frame.height()) / 2)};
}

}  // namespace tessary

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TAboutBox>())
{
    tessary::ensureArtworkLoaded();
    ui->setupUi(this);
    Panel1 = ui->Panel1;
    ProgramIcon = ui->ProgramIcon;
    ProductName = ui->ProductName;
    Version = ui->Version;
    Copyright = ui->Copyright;
    Comments = ui->Comments;
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    ListBox2 = ui->ListBox2;
    ListBox3 = ui->ListBox3;
    ListBox4 = ui->ListBox4;
    OKButton = ui->OKButton;
    ListBox1 = ui->ListBox1;

    setFixedSize(size());
    setWindowIcon(QIcon(QStringLiteral(":/art/gear.svg")));

    // The panel takes the colour of a window's border, the lists that of a menu: on this desktop
    // both are the window face, so the lists read as text printed on the panel.
    QPalette face = Panel1->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    Panel1->setPalette(face);
    for (QListWidget* list : {ListBox2, ListBox3, ListBox4, ListBox1}) {
        QPalette menu = list->palette();
        menu.setColor(QPalette::Base, face.color(QPalette::Button));
        list->setPalette(menu);
        list->setItemDelegate(new tessary::FixedLineHeightDelegate(ListLineHeight, list));
    }
    for (QLabel* heading : {ProductName, Version, Label1}) {
        QPalette maroon = heading->palette();
        maroon.setColor(QPalette::WindowText, Maroon);
        heading->setPalette(maroon);
    }
    // Labels whose size follows their text.
    for (QLabel* label : {ProductName, Version, Copyright, Label1, Label2})
        label->adjustSize();

    ProgramIcon->setPixmap(tessary::renderArtwork(QStringLiteral(":/art/dancers.svg"), ProgramIcon->size()));
    ListBox2->setFocus();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::setVisible(bool visible)
{
    if (visible && !shownBefore_) {
        shownBefore_ = true;
        // The native window is made first so that its frame counts where the platform knows it
        // before mapping; elsewhere the frame is the client area, off by the window manager's
        // borders at most.
        create();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(tessary::centredOnScreen(screen->geometry(), frameGeometry().size()));
    }
    QDialog::setVisible(visible);
}

void TAboutBox::reject()
{
    done(mrCancel);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
