// A page plug-in built by the game's compiler: the overlay page "player marker" draws a line
// up from the player character in the world, and its text says whether there is one to mark,
// where it stands and how tall the marker is.
#include "frame/forgekit.h"
#include "msabi/frame.h"
#include "peerglass_page.h"

namespace {

constexpr unsigned CharacterPosition = 0x64; // X, Y, Z floats of the player character
constexpr int LineList = 2;
constexpr uint32_t ColouredVertexFormat = 0x2020;

class CDebugModePlayerMarker : public CDebugMode {
public:
    // The page's block comes from Forgekit and goes back to it. The module has no exceptions,
    // so a block that cannot be had comes back as null and no page is made.
    static void* operator new(size_t size) noexcept { return SupportNew(static_cast<uint32_t>(size)); }
    static void operator delete(void* block) noexcept { SupportDelete(block); }

    const wchar_t* GetName() override { return L"player marker"; }

    // The header line first (the base WriteText), then the page's own lines through the
    // stream operators of peerglass_page.h, which call Peerglass's page-text writers.
    void WriteText(PageText& text) override
    {
        CDebugMode::WriteText(text);
        const float* position = PlayerPosition();
        text << L"Player character: ";
        WriteYesNo(text, position != nullptr) << L"\n";
        if (position)
            text << L"Position: " << PageFixed(position[0]) << L", " << PageFixed(position[1]) << L", "
                 << PageFixed(position[2]) << L"\n";
        text << L"Marker height: " << Height;
    }

    // Message 33: the marker, Height long, straight up from the player's position.
    void DrawWorldB() override
    {
        const float* position = PlayerPosition();
        if (!position)
            return;
        void* context = GetRenderContext();
        void* stream = BeginPrimitives(context, nullptr, LineList, ColouredVertexFormat, 2, 0);
        SetVertexColour(stream, Colour, 0);
        AddPosition(stream, position[0], position[1], position[2]);
        AddPosition(stream, position[0], position[1] + Height, position[2]);
        EndPrimitives(context, stream);
    }

private:
    static const float* PlayerPosition()
    {
        const auto* player = static_cast<const unsigned char*>(PlayerCharacter());
        return player ? reinterpret_cast<const float*>(player + CharacterPosition) : nullptr;
    }

    float Height = 2.5f;
    uint32_t Colour = 0xFFFFC000;
};

} // namespace

// Message 47: Peerglass builds its page list. Peerglass owns the page and destroys it on
// message 29.
int HandleMessage(int message, void*)
{
    if (message == 0)
        CopyDisplayName("Player Marker");
    if (message != 47)
        return 0;
    CDebugModePlayerMarker* page = new CDebugModePlayerMarker;
    if (!page)
        return 0;
    RegisterDebugMode(page);
    return 1;
}
