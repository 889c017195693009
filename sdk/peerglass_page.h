#pragma once
// Peerglass's page class, as a plug-in of another module declares it to add pages to the
// overlay (docs/page-plugins.md). Plain C++ without the standard library, for the game's
// compiler (the Microsoft ABI) and for MinGW alike.
//
// Everything here lives in Peerglass and is bound by ordinal: link the import library made
// from peerglass.def (beside this header), which maps each decorated name below to its
// ordinal in Peerglass.zorb.

#if defined(_WIN32)
#define PEERGLASS_IMPORT __declspec(dllimport)
#else
#define PEERGLASS_IMPORT
#endif

// The text a page writes on every draw. It is Peerglass's own wide text stream, built by
// Peerglass's compiler: another module cannot write into it, only pass it to WriteYesNo and
// to CDebugMode::WriteText.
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
    PEERGLASS_IMPORT CDebugMode();                                      // ordinal 6
    PEERGLASS_IMPORT CDebugMode(const CDebugMode& other);               // ordinal 5
    PEERGLASS_IMPORT CDebugMode& operator=(const CDebugMode& other);    // ordinal 10
    // Peerglass destroys every page on message 29 through slot 0 with the flag to free it:
    // the page is freed by its own module's operator delete, which must give the memory back
    // to Forgekit (SupportDelete), as its operator new takes it from SupportNew.
    PEERGLASS_IMPORT virtual ~CDebugMode();                             // ordinal 7
    // The page's name in its header line; valid as long as the page.
    virtual const wchar_t* GetName() = 0;
    // The page's text, drawn on every frame. The base writes the header line
    // "Debug mode: NAME (NUMBER/TOTAL)"; an override calls it first.
    PEERGLASS_IMPORT virtual void WriteText(PageText& text);            // ordinal 14
    // Finds the overlay font and calls DrawWithFont.
    PEERGLASS_IMPORT virtual void Draw(float aspect);                   // ordinal 18
    // Draws the page's text in the top-left corner of the screen.
    PEERGLASS_IMPORT virtual void DrawWithFont(float aspect, void* font);  // ordinal 19
    // The world drawing passes, messages 32 and 33; the base versions do nothing.
    PEERGLASS_IMPORT virtual void DrawWorldA();                         // ordinal 16
    PEERGLASS_IMPORT virtual void DrawWorldB();                         // ordinal 17

    unsigned Id;   // the page's registration number, set by RegisterDebugMode
};

// An action class of the game that also derives from CActionDebug shows its own text at the
// end of its line on the State and Actions page. Compile with run-time type information: the
// page finds the CActionDebug part through the action's own type information.
struct CActionDebug {
    PEERGLASS_IMPORT CActionDebug();                                              // ordinal 4
    PEERGLASS_IMPORT CActionDebug(const CActionDebug& other);                     // ordinal 3
    PEERGLASS_IMPORT CActionDebug(CActionDebug&& other);                          // ordinal 2
    PEERGLASS_IMPORT CActionDebug& operator=(const CActionDebug& other);          // ordinal 9
    PEERGLASS_IMPORT CActionDebug& operator=(CActionDebug&& other);               // ordinal 8
    virtual void WriteActionText(PageText& text) = 0;
};

// Appends "yes" when the flag is set, "no" otherwise.
PEERGLASS_IMPORT PageText& WriteYesNo(PageText& text, bool flag);   // ordinal 13
// Hands a page to Peerglass, which numbers it, appends it to its list and owns it from then
// on. Call it while Peerglass broadcasts message 47, with a page allocated through Forgekit.
PEERGLASS_IMPORT void RegisterDebugMode(CDebugMode* mode);          // ordinal 15
