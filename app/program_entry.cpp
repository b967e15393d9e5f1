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

#include <cstdlib>
#include <exception>

namespace {

// Main thread: the entry runs and has not come to its own end yet.
bool entryRunning = false;

// The front end may end the process with exit() from inside the message loop (its display
// connection broke): the entry's end then never comes, and the line's part of it runs here.
void EndOnTheLineAtExit() {
    if (entryRunning && ui::IsMainThread()) {
        entryRunning = false;
        // Nothing may leave an exit hook: the process would end by a signal after all.
        try {
            EndOnTheLine();
        } catch (...) {
        }
    }
}

} // namespace

int ProgramEntry() {
    // Registered once, as the entry first runs: after the front end's hook, so it runs before it.
    static const bool hooked = std::atexit(EndOnTheLineAtExit) == 0;
    entryRunning = hooked;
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
    entryRunning = false;
    // Without a display: the polling thread ended, then the sensors back to 1200 baud unless the
    // close did.
    EndOnTheLine();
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
