// A page plug-in of the page-author kit: the overlay page "clock" counts the frames it is
// drawn, the time they make at 30 frames a second, and says whether there is a player.
#include "msabi/frame.h"
#include "peerglass_page.h"

namespace {

constexpr double FramesPerSecond = 30.0;

class CDebugModeClock : public CDebugMode {
public:
    // The page's block comes from Forgekit and goes back to it; Peerglass destroys the page.
    static void* operator new(size_t size) noexcept { return SupportNew(static_cast<uint32_t>(size)); }
    static void operator delete(void* block) noexcept { SupportDelete(block); }

    const wchar_t* GetName() override { return L"clock"; }

    void WriteText(PageText& text) override
    {
        CDebugMode::WriteText(text);
        ++Frames;
        text << L"Frames: " << Frames << L"\n";
        text << L"Seconds at 30 a second: " << PageFixed(Frames / FramesPerSecond) << L"\n";
        text << L"Player character: ";
        WriteYesNo(text, PlayerCharacter() != nullptr);
    }

private:
    unsigned Frames = 0;
};

} // namespace

// Message 47: Peerglass builds its page list and owns the page from then on.
int HandleMessage(int message, void*)
{
    if (message == 0)
        CopyDisplayName("Clock");
    if (message != 47)
        return 0;
    CDebugModeClock* page = new CDebugModeClock;
    if (!page)
        return 0;
    RegisterDebugMode(page);
    return 1;
}
