#include "app/close_broadcast.h"

#include "app/line_exchange.h"
#include "app/status_exchange.h"
#include "app/workflow_state.h"

void SendCloseBroadcast() {
    // Before a switch the port is closed or still at 1200 baud: nothing to put back.
    if (!SensorsSwitched || CloseBroadcastSent || Sensor == nullptr || !InfoSemaphore) {
        return;
    }
    // Ended inside the adjustment or threshold tool: back on duty first, as the tools' own ways
    // out do, while the sensor still hears 9600 baud.
    if (ModeWritten != ModeDuty) {
        StatusExchange(ConfigWithMode(ModeDuty), WriteConfig, FieldLevel);
    }
    SensorExchange([](BREVTALVO1& sensor) { return BroadcastBaudIndex(sensor, SearchBaudIndex); });
    CloseBroadcastSent = true;
}
