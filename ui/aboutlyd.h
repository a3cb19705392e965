// The About box.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui { class TAboutBox; }

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Shows the box modally; returns its modal result.
    int ShowModal() { return exec(); }

private:
    std::unique_ptr<Ui::TAboutBox> ui;
};
