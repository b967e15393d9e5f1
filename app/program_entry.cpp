#include "app/program_entry.h"

#include "app/frm_main.h"
#include "app/frm_master_setting.h"
#include "app/frm_new_addr.h"
#include "ui/application.h"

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
    return 0;
}
