#include "init.h"

#include "ui_init.h"

TInitialize::TInitialize(QWidget* parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TInitialize>())
{
    ui->setupUi(this);
    ProgressBar1 = ui->ProgressBar1;
    setWindowIcon(QIcon(QStringLiteral(":/art/gear.svg")));
    // The outer frame stands at 344, 330; move() places the frame, resize() the client area.
    move(344, 330);
}

TInitialize::~TInitialize() = default;
