// Tonewright's launcher messages.
#include "audio_model.h"
#include "audio_patches.h"
#include "debug_mode_tonewright.h"
#include "frame/frame.h"
#include "frame/host_facts.h"

namespace {
// The single instance behind Model(), whose interior table the overlay page reads.
AudioModel model;
} // namespace

AudioModel& Model()
{
    return model;
}

int HandleMessage(int message, void* data)
{
    switch (message) {
    case host::MessageStart: return InstallAudioPatches(data);
    // The answer is 1 even when no page was made, as without Peerglass.
    case host::MessageRegisterPages: RegisterTonewrightPage(); return 1;
    default: return 0;
    }
}
