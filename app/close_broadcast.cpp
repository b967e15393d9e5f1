#include "app/close_broadcast.h"

#include "app/line_exchange.h"
#include "app/workflow_state.h"

void SendCloseBroadcast() {
    // Before a switch the port is closed or still at 1200 baud: nothing to put back.
    if (!Workflow.main.SensorsSwitched || Workflow.main.CloseBroadcastSent ||
        Workflow.line.Sensor == nullptr || !Workflow.line.InfoSemaphore) {
        return;
    }
    SensorExchange([](BREVTALVO1& sensor) { return BroadcastBaudIndex(sensor, SearchBaudIndex); });
    Workflow.main.CloseBroadcastSent = true;
}
