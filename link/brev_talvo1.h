#pragma once

#include "link/brev_mb_device.h"

#include <cstdint>

// The sensor: the bus device with the last decoded status (see sensor_status.h for the decode).
class BREVTALVO1 : public BREVMBDevice {
public:
    BREVTALVO1(std::uint16_t address, BREVWin32BasePort& port);
    ~BREVTALVO1() override;
    void Service() override;

    std::int32_t LastMode = 255;      // 255: no poll shown yet
    std::int32_t DisplayedMode = 255; // 255: no screen set up yet
    std::int32_t PollMode = 0;
    std::int32_t Speed = 0;
    std::uint8_t Threshold = 0;
};
