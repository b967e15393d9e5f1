#pragma once

// The program entry: the application object, the three windows in their order, the message loop.
// Returns 0.
int ProgramEntry();
