#pragma once

// Every sensor back to 1200 baud, where the next start's search looks for them: the broadcast of
// the main window's close, and of every other end of the program after the line was switched to
// 9600 baud. Sent once, as one exchange, and only when the polling thread no longer polls, so that
// it is the last frame on the line. When the last mode written was not duty (an end inside the
// adjustment or threshold tool), the sensor is first written back to duty with its threshold and
// speed.
void SendCloseBroadcast();

// The line's part of every end, which needs no display: the polling thread ended without a
// display call more, then SendCloseBroadcast. Main thread.
void EndOnTheLine();
