#include "app/workflow_state.h"

#include "layout/arrange_main_form.h"

#include <memory>

WorkflowState Workflow;

const std::string SoundOffGlyphFile = "image\\28music_off.bmp";
const std::string SoundOnGlyphFile = "image\\28music_on.bmp";
const std::array<std::string, 8> FlagGlyphFiles{
    "image\\28flag_russia.bmp", "image\\28flag_great_britain.bmp", "image\\28flag_germany.bmp",
    "image\\28flag_france.bmp", "image\\28flag_spain.bmp",         "image\\28flag_portugal.bmp",
    "image\\28flag_china.bmp",  "image\\28flag_south_korea.bmp",
};
const std::string AlarmSoundFile = "Alarm1.wav";

void ResetWorkflowState() {
    // In place rather than assigned: the port can be neither copied nor moved, and the sensor holds
    // it by reference. The old state goes in reverse order of its members: the polling thread
    // first, then the sensor, then the port.
    std::destroy_at(&Workflow);
    std::construct_at(&Workflow);
    layout::IsMaximized = false;
}
