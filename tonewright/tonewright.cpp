// Tonewright's launcher messages.
#include "audio_model.h"
#include "audio_patches.h"
#include "debug_mode_tonewright.h"
#include "frame/frame.h"

namespace {
AudioModel model;
}

AudioModel& Model()
{
    return model;
}

// Message 0 returns the installer's own result, and it alone uses data; a message not listed does
// nothing and returns 0.
int HandleMessage(int message, void* data)
{
    switch (message) {
    case 0:
        return InstallAudioPatches(data);
    case 47:
        RegisterTonewrightPage();
        return 1;
    default:
        return 0;
    }
}
