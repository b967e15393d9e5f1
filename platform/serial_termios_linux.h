#pragma once

#include "platform/serial_device.h"

#include <termios.h>

namespace platform {

// The line settings in termios terms. Parity marks and spaces use CMSPAR; one and a half stop
// bits do not exist in termios and become two. AbortOnError has no termios form and is not here.
// False, with tio untouched, when a member has no termios form (speed, byte size, codes).
bool ToTermios(const CommState& state, termios& tio);
void FromTermios(const termios& tio, CommState& state);

// A serial device passes every byte as it is: no line editing, echo, translation, signals or
// software flow control. VMIN 1 makes a read without data report EAGAIN and a hang-up report 0.
void MakeRaw(termios& tio);

} // namespace platform
