#include "app/close_broadcast.h"

#include "app/line_exchange.h"
#include "app/req_info_thread.h"
#include "app/status_exchange.h"
#include "app/workflow_state.h"

void SendCloseBroadcast() {
    // Before a switch the port is closed or still at 1200 baud: nothing to put back.
    if (!Workflow.main.SensorsSwitched || Workflow.main.CloseBroadcastSent ||
        Workflow.line.Sensor == nullptr || !Workflow.line.InfoSemaphore) {
        return;
    }
    // Ended inside the adjustment or threshold tool: back on duty first, as the tools' own ways
    // out do, while the sensor still hears 9600 baud.
    if (Workflow.line.ModeWritten != ModeDuty) {
        StatusExchange(ConfigWithMode(ModeDuty), WriteConfig, FieldLevel);
    }
    SensorExchange([](BREVTALVO1& sensor) { return BroadcastBaudIndex(sensor, SearchBaudIndex); });
    Workflow.main.CloseBroadcastSent = true;
}

void EndOnTheLine() {
    // The ends that leave the window open leave the polling thread running.
    if (Workflow.main.InfoThread != nullptr) {
        Workflow.main.InfoThread->StopQuietly();
    }
    SendCloseBroadcast();
}
