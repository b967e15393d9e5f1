#pragma once

#include "app/forms/frm_main_design.h"

// The main window of the program.
class TfrmMain : public TfrmMainDesign {
public:
    explicit TfrmMain(ui::TComponent* owner);
    ~TfrmMain() override;

    // Life of the window.
    void FormCreate(ui::TObject* sender) override;
    void FormClose(ui::TObject* sender, ui::TCloseAction& action) override;
    void FormResize(ui::TObject* sender) override;

    // Connection.
    void btSelectNextClick(ui::TObject* sender) override;
    void TimerSearchTimer(ui::TObject* sender) override;
    void btManualNextClick(ui::TObject* sender) override;

    // Status read on selection.
    void actOprosExecute(ui::TObject* sender) override;
    void cbChange2Execute(ui::TObject* sender) override;
    void Timer4Timer(ui::TObject* sender) override;

    // Identify keep-alive.
    void Timer_ReqIDTimer(ui::TObject* sender) override;

private:
    void FirstLaunchPrompt();
    void CheckVersion();
    // One identify of Sensor's address, counted when a sensor of the series answers; the exchange
    // result. The automatic search also shows the count.
    int ProbeNumber(bool automatic);
    void SwitchLineTo9600();
    void SetSensorCountHint();
    void AnnounceFind(bool automatic);
    void FinishWindow();
};

extern TfrmMain* frmMain;
