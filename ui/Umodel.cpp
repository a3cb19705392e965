#include "Umodel.h"

#include "ui_Umodel.h"

TFmodel::TFmodel(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFmodel>())
{
    ui->setupUi(this);
}

TFmodel::~TFmodel() = default;
