// The main window: demo buttons, chart, report list, level read-out and menu.
#pragma once

#include "ui/startup_loading.h"

#include <QMainWindow>

#include <memory>

namespace Ui { class TFDEMOSOUND; }
namespace tessary { class SoundPlayer; struct DemoView; }

class QAction;
class QLabel;
class QLineSeries;
class QListWidget;
class QPushButton;
class TAboutBox;
class TChartView;
class TFmodel;
class TInitialize;

class TFDEMOSOUND : public QMainWindow {
    Q_OBJECT
public:
    explicit TFDEMOSOUND(tessary::SoundPlayer& player, QWidget* parent = nullptr);
    ~TFDEMOSOUND() override;

    // The windows the menu and the start-up loading use; they are created after this one.
    void setCompanions(TFmodel* model, TAboutBox* aboutBox, TInitialize* initialize);

    // The first showing runs the start-up loading before anything of the window is on screen.
    void setVisible(bool visible) override;

    const tessary::DemoDataSets& dataSets() const { return dataSets_; }
    tessary::DemoView demoView() const;

    // Controls, named as the window's design names them.
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Image2;
    QLabel* Image3;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    TChartView* Chart1;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button9;
    QPushButton* Button10;
    QPushButton* Button12;
    QPushButton* BitBtn1;
    QListWidget* ListBox1;
    QPushButton* Button11;
    QLabel* Panel1;
    QLabel* Panel2;
    QAction* About2;
    QAction* exit1;
    QAction* Showmodel1;

public slots:
    void FormCreate();
    void FormShow();
    void Button1Click() { demoClick(1); }
    void Button2Click() { demoClick(2); }
    void Button3Click() { demoClick(3); }
    void Button4Click() { demoClick(4); }
    void Button5Click() { demoClick(5); }
    void Button6Click() { demoClick(6); }
    void Button7Click() { demoClick(7); }
    void Button8Click() { demoClick(8); }
    void Button9Click() { demoClick(9); }
    void Button10Click() { demoClick(10); }
    void Button11Click() { demoClick(11); }
    void Button12Click();
    void BitBtn1Click();
    void About2Click();
    void Showmodel1Click();
    void exit1Click();

private:
    void demoClick(int demoNumber);
    void loadPictures();

    std::unique_ptr<Ui::TFDEMOSOUND> ui;
    tessary::SoundPlayer& player_;
    TFmodel* model_ = nullptr;
    TAboutBox* aboutBox_ = nullptr;
    TInitialize* initialize_ = nullptr;
    tessary::DemoDataSets dataSets_;
    bool shownBefore_ = false;
};
