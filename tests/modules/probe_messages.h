#pragma once
// Messages the test plug-in FrameProbe understands beyond the launcher's.
#include <cstdint>

constexpr int ProbeStringMessage = 1000;      // data: ProbeStringCall; result: 1 on success
constexpr int ProbeRegisterMessage = 1001;    // data: int, pages to register on message 47
constexpr int ProbeRegisterNowMessage = 1002; // registers one page at once

enum ProbeOperation { ProbeCopy, ProbeAppend, ProbeCopyNarrow, ProbeAppendNarrow };

struct ProbeStringCall {
    int Operation;
    wchar_t* Destination;
    const void* Source;
    uint32_t Capacity;
};
