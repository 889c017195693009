#pragma once
// The frame of a module built in the game compiler's ABI (frame.cpp) and what the module
// gives it.
#include "frame/forgekit.h"

// The module's own handler of the launcher's messages; 0 for a message it does not handle.
int HandleMessage(int message, void* data);

// Copies the module's display title into its reporter (64 bytes, terminator included).
void CopyDisplayName(const char* title);
