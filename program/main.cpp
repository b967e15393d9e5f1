// The program on the Qt front end. It runs in the folder that holds its pictures, sound, manual
// and settings (scripts/run.sh starts it there).
#include "app/program_entry.h"
#include "ui/qt/front_end_main.h"

int main(int argc, char** argv) {
    LeaveLoopOnEndRequest();
    return ui_qt::RunWithQtFrontEnd(argc, argv, ProgramEntry);
}
