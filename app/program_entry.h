#pragma once

// The program entry: the application object, the three windows in their order, the message loop.
// Returns 0.
int ProgramEntry();

// From now on a request of the system to end the process (a session that closes, a kill) leaves
// the message loop as the program's own ends do, so that the entry stops the polling and puts the
// sensors back to 1200 baud before the process ends. Requests that come again meanwhile are the
// same end; past two seconds the process ends anyway (platform/end_request.h).
void LeaveLoopOnEndRequest();
