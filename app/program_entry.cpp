#include "app/program_entry.h"

#include "app/close_broadcast.h"
#include "app/frm_main.h"
#include "app/frm_master_setting.h"
#include "app/frm_new_addr.h"
#include "app/req_info_thread.h"
#include "app/workflow_state.h"
#include "platform/end_request.h"
#include "ui/application.h"
#include "ui/thread.h"

#include <exception>

int ProgramEntry() {
    try {
        ui::Application.Initialize();
        ui::Application.SetMainFormOnTaskBar(true);
        ui::Application.CreateForm(frmMain);
        ui::Application.CreateForm(frmNewAddr);
        ui::Application.CreateForm(frmMasterSetting);
        ui::Application.Run();
    } catch (...) {
        // Whatever reaches the entry is shown in the standard error box.
        ui::Application.HandleException(std::current_exception());
    }
    // The ends that leave the window open leave the polling thread running; end it here, without
    // a display, then put the sensors back to 1200 baud unless the close did.
    if (Workflow.main.InfoThread != nullptr) {
        Workflow.main.InfoThread->StopQuietly();
    }
    SendCloseBroadcast();
    // The application ends by destroying its windows, while the front end that shows them is
    // still there.
    ui::Application.DestroyComponents();
    frmMain = nullptr;
    frmNewAddr = nullptr;
    frmMasterSetting = nullptr;
    return 0;
}

void LeaveLoopOnEndRequest() {
    // Straight from the watcher's thread: a handler busy on the line, a message box or a modal
    // form sees the request between two of its steps, and does not wait for the loop.
    platform::CallOnEndRequest([] { ui::Application.Terminate(); });
}
