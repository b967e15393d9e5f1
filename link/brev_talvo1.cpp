/*
 * Makes the bus device concrete: Service, pure in the base, does nothing.
 */
#include "link/brev_talvo1.h"

BREVTALVO1::BREVTALVO1(std::uint16_t address, BREVWin32BasePort& port) : BREVMBDevice(address, port) {}

BREVTALVO1::~BREVTALVO1() = default;

void BREVTALVO1::Service() {}
