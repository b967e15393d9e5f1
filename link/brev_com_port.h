#pragma once

#include "link/brev_win32_base_port.h"

// The COM port of the line; the base port as it is.
class BREVComPort : public BREVWin32BasePort {
public:
    BREVComPort() = default;
    ~BREVComPort() = default;
};
