#pragma once
// Peerglass's page class, as a plug-in of another module declares it to add pages to the
// overlay (docs/page-plugins.md). Plain C++ without the standard library, for the game's
// compiler (the Microsoft ABI) and for MinGW alike.
//
// Everything here lives in Peerglass: link the import library made from peerglass.def (beside
// this header), which binds each decorated name below to its ordinal in Peerglass.zorb and the
// page-text writers (PageTextWrite...) by name.

#if defined(_WIN32)
#define PEERGLASS_IMPORT __declspec(dllimport)
#else
#define PEERGLASS_IMPORT
#endif

// The text a page writes on every draw. It is Peerglass's own wide text stream, built by
// Peerglass's compiler: a page writes into it through the functions Peerglass exports by name
// for it (the stream operators at the end of this header), and passes it to WriteYesNo and
// to CDebugMode::WriteText. Never keep, copy or measure it: it is valid during the call only.
class PageText;

// Peerglass's ordinals, for a module that binds them itself.
enum PeerglassOrdinal {
    PeerglassActionDebugMoveConstruct = 2,
    PeerglassActionDebugCopyConstruct = 3,
    PeerglassActionDebugConstruct = 4,
    PeerglassDebugModeCopyConstruct = 5,
    PeerglassDebugModeConstruct = 6,
    PeerglassDebugModeDestruct = 7,
    PeerglassActionDebugMoveAssign = 8,
    PeerglassActionDebugCopyAssign = 9,
    PeerglassDebugModeCopyAssign = 10,
    PeerglassActionDebugTable = 11,
    PeerglassDebugModeTable = 12,
    PeerglassWriteYesNo = 13,
    PeerglassDebugModeWriteText = 14,
    PeerglassRegisterDebugMode = 15,
    PeerglassDebugModeDrawWorldA = 16,
    PeerglassDebugModeDrawWorldB = 17,
    PeerglassDebugModeDraw = 18,
    PeerglassDebugModeDrawWithFont = 19
};

// The base class of every overlay page. Its table, in slot order: 0 the destructor, 1 GetName,
// 2 WriteText, 3 Draw, 4 DrawWithFont, 5 DrawWorldA, 6 DrawWorldB; a page class adds its
// own virtual functions after these. Keep the declarations in this order.
class CDebugMode {
public:
    PEERGLASS_IMPORT CDebugMode();                                   // ordinal 6
    PEERGLASS_IMPORT CDebugMode(const CDebugMode& other);            // ordinal 5
    PEERGLASS_IMPORT CDebugMode& operator=(const CDebugMode& other); // ordinal 10
    // Peerglass destroys every page on message 29 through slot 0 with the flag to free it:
    // the page is freed by its own module's operator delete, which must give the memory back
    // to Forgekit (SupportDelete), as its operator new takes it from SupportNew.
    PEERGLASS_IMPORT virtual ~CDebugMode(); // ordinal 7
    // The page's name in its header line; valid as long as the page.
    virtual const wchar_t* GetName() = 0;
    // The page's text, drawn on every frame. The base writes the header line
    // "Debug mode: NAME (NUMBER/TOTAL)"; an override calls it first.
    PEERGLASS_IMPORT virtual void WriteText(PageText& text); // ordinal 14
    // Finds the overlay font and calls DrawWithFont.
    PEERGLASS_IMPORT virtual void Draw(float aspect); // ordinal 18
    // Draws the page's text in the top-left corner of the screen.
    PEERGLASS_IMPORT virtual void DrawWithFont(float aspect, void* font); // ordinal 19
    // The world drawing passes, messages 32 and 33; the base versions do nothing.
    PEERGLASS_IMPORT virtual void DrawWorldA(); // ordinal 16
    PEERGLASS_IMPORT virtual void DrawWorldB(); // ordinal 17

    unsigned Id; // the page's registration number, set by RegisterDebugMode
};

// An action class of the game that also derives from CActionDebug shows its own text at the
// end of its line on the State and Actions page. Compile with run-time type information: the
// page finds the CActionDebug part through the action's own type information.
struct CActionDebug {
    PEERGLASS_IMPORT CActionDebug();                                     // ordinal 4
    PEERGLASS_IMPORT CActionDebug(const CActionDebug& other);            // ordinal 3
    PEERGLASS_IMPORT CActionDebug(CActionDebug&& other);                 // ordinal 2
    PEERGLASS_IMPORT CActionDebug& operator=(const CActionDebug& other); // ordinal 9
    PEERGLASS_IMPORT CActionDebug& operator=(CActionDebug&& other);      // ordinal 8
    virtual void WriteActionText(PageText& text) = 0;
};

// Appends "yes" when the flag is set, "no" otherwise.
PEERGLASS_IMPORT PageText& WriteYesNo(PageText& text, bool flag); // ordinal 13
// Hands a page to Peerglass, which numbers it, appends it to its list and owns it from then
// on. Call it while Peerglass broadcasts message 47, with a page allocated through Forgekit.
PEERGLASS_IMPORT void RegisterDebugMode(CDebugMode* mode); // ordinal 15

// Peerglass's page-text writers, exported by name with C linkage. Each writes what a page of
// Peerglass's own compiler gets from the same stream operation, so a page of any compiler shows
// the same characters. A null text writes "null".
extern "C" {
// Wide text as it stands.
PEERGLASS_IMPORT void PageTextWriteWide(PageText* text, const wchar_t* piece);
// The game's narrow text, widened as the built-in pages widen names.
PEERGLASS_IMPORT void PageTextWriteNarrow(PageText* text, const char* piece);
// Decimal digits, a '-' before a negative value.
PEERGLASS_IMPORT void PageTextWriteSigned(PageText* text, int value);
PEERGLASS_IMPORT void PageTextWriteUnsigned(PageText* text, unsigned value);
// The stream's own forms: six significant digits, trailing zeros dropped ("%g"), "inf", "nan".
PEERGLASS_IMPORT void PageTextWriteFloat(PageText* text, float value);
PEERGLASS_IMPORT void PageTextWriteDouble(PageText* text, double value);
// Fixed notation with six decimals, as "%f" writes it: the form of the built-in pages' numbers.
PEERGLASS_IMPORT void PageTextWriteFixed(PageText* text, double value);
// "\n": the next line.
PEERGLASS_IMPORT void PageTextWriteLineBreak(PageText* text);
}

// A number in the built-in pages' fixed form: text << PageFixed(speed).
struct PageFixed {
    explicit PageFixed(double value) : Value(value) { }
    double Value;
};

// The stream operators of a page of Peerglass's compiler, so that a page writes
// text << L"Speed: " << speed << L"\n" with the same characters. 64-bit integers have no
// writer: they do not convert, so such a line does not compile rather than show a wrong value.
inline PageText& operator<<(PageText& text, const wchar_t* piece)
{
    PageTextWriteWide(&text, piece);
    return text;
}

inline PageText& operator<<(PageText& text, wchar_t character)
{
    const wchar_t piece[2] = {character, 0};
    PageTextWriteWide(&text, piece);
    return text;
}

inline PageText& operator<<(PageText& text, const char* piece)
{
    PageTextWriteNarrow(&text, piece);
    return text;
}

inline PageText& operator<<(PageText& text, char character)
{
    const char piece[2] = {character, 0};
    PageTextWriteNarrow(&text, piece);
    return text;
}

inline PageText& operator<<(PageText& text, int value)
{
    PageTextWriteSigned(&text, value);
    return text;
}

inline PageText& operator<<(PageText& text, long value)
{
    PageTextWriteSigned(&text, static_cast<int>(value));
    return text;
}

inline PageText& operator<<(PageText& text, unsigned value)
{
    PageTextWriteUnsigned(&text, value);
    return text;
}

inline PageText& operator<<(PageText& text, unsigned long value)
{
    PageTextWriteUnsigned(&text, static_cast<unsigned>(value));
    return text;
}

inline PageText& operator<<(PageText& text, float value)
{
    PageTextWriteFloat(&text, value);
    return text;
}

inline PageText& operator<<(PageText& text, double value)
{
    PageTextWriteDouble(&text, value);
    return text;
}

inline PageText& operator<<(PageText& text, PageFixed value)
{
    PageTextWriteFixed(&text, value.Value);
    return text;
}

// text << PageLineBreak, as a page of Peerglass's compiler writes std::endl.
inline PageText& PageLineBreak(PageText& text)
{
    PageTextWriteLineBreak(&text);
    return text;
}

inline PageText& operator<<(PageText& text, PageText& (*manipulator)(PageText&))
{
    return manipulator(text);
}
