// The progress window of the start-up loading.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui { class TInitialize; }
class QProgressBar;

class TInitialize : public QWidget {
    Q_OBJECT
public:
    explicit TInitialize(QWidget* parent = nullptr);
    ~TInitialize() override;

    QProgressBar* ProgressBar1;

private:
    std::unique_ptr<Ui::TInitialize> ui;
};
