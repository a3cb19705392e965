// The model window: the block diagram of the simulation model behind the demos.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui { class TFmodel; }

class TFmodel : public QDialog {
    Q_OBJECT
public:
    explicit TFmodel(QWidget* parent = nullptr);
    ~TFmodel() override;

    // Shows the window modally; returns its modal result.
    int ShowModal() { return exec(); }

private:
    std::unique_ptr<Ui::TFmodel> ui;
};
