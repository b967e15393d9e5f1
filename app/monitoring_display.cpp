// What the main window shows after each poll.
#include "app/forms/frm_main_design.h"
#include "app/frm_main.h"
#include "app/req_info_thread.h"
#include "app/state_display.h"
#include "app/workflow_state.h"
#include "link/sensor_status.h"
#include "texts/text_variables.h"

#include <string>

void TReqInfoThread::ShowInfo() {
    TfrmMain& form = *frmMain;
    BREVTALVO1& sensor = *Sensor;
    PollOk = true;
    form.edLetter->SetText(sensor.Letter == 0 ? "?" : std::to_string(sensor.Letter));
    NoReplyCount = 0;
    form.Timer1->SetEnabled(false);
    form.Timer1->SetInterval(100);
    ShowStateRow(form, PollStateRow(sensor.State, sensor.Mode));
    CentreChannelLabels(form);
    sensor.PollMode = sensor.Mode;
    sensor.LastMode = sensor.PollMode;
    if (sensor.Mode == ModeDuty && sensor.Mode != sensor.DisplayedMode) {
        // The monitoring screen's picture comes from its file again.
        form.Image1->Picture().LoadFromFile(ScalePictureFile);
    }
    sensor.DisplayedMode = sensor.PollMode;
}

void TReqInfoThread::ShowNoReply() {
    TfrmMain& form = *frmMain;
    ++NoReplyCount;
    form.shState->Brush().SetColor(ColourSilver);
    form.lbState->SetCaption(texts::TxtCommError);
    CentreStateLabel(form);
    form.cZone1->SetProgress(0);
    form.cZone1->SetForeColor(ColourGrey);
    form.edValue->SetEnabled(false);
    form.shStatus->Brush().SetColor(ColourGrey);
    form.lbStatus->SetCaption(texts::TxtCommError);
    CentreStatusLabel(form);
    if (PollOk) {
        form.Timer1->SetEnabled(true);
        PollOk = false;
    }
}
