#pragma once
// The functions behind Peerglass's ordinal exports, with the host's member convention where
// the export is a member function. Other modules reach them by ordinal only. The base
// operations of CDebugMode's table (DebugModeWriteText, DebugModeDraw, ...) are its member
// functions under these names.
#include "peerglass/debug_mode.h"

extern "C" {
CActionDebug* ZB_MEMBER ActionDebugMoveConstruct(CActionDebug* self, CActionDebug* other);
CActionDebug* ZB_MEMBER ActionDebugCopyConstruct(CActionDebug* self, const CActionDebug* other);
CActionDebug* ZB_MEMBER ActionDebugDefaultConstruct(CActionDebug* self);
CDebugMode* ZB_MEMBER DebugModeCopyConstruct(CDebugMode* self, const CDebugMode* other);
CDebugMode* ZB_MEMBER DebugModeDefaultConstruct(CDebugMode* self);
void ZB_MEMBER DebugModeDestruct(CDebugMode* self);
CActionDebug* ZB_MEMBER ActionDebugMoveAssign(CActionDebug* self, CActionDebug* other);
CActionDebug* ZB_MEMBER ActionDebugCopyAssign(CActionDebug* self, const CActionDebug* other);
CDebugMode* ZB_MEMBER DebugModeCopyAssign(CDebugMode* self, const CDebugMode* other);
PageText* WriteYesNoExport(PageText* text, bool flag);
void ZB_MEMBER DebugModeWriteText(CDebugMode* self, PageText* text);
void RegisterDebugModeExport(CDebugMode* mode);
void ZB_MEMBER DebugModeDrawWorldA(CDebugMode* self);
void ZB_MEMBER DebugModeDrawWorldB(CDebugMode* self);
void ZB_MEMBER DebugModeDraw(CDebugMode* self, float aspect);
void ZB_MEMBER DebugModeDrawWithFont(CDebugMode* self, float aspect, void* font);

// Exported by name: the writing functions of a page of another compiler. Fixed is "%f" (a
// float widened first); Float and Double are the stream's own forms.
void PageTextWriteWide(PageText* text, const wchar_t* piece);
void PageTextWriteNarrow(PageText* text, const char* piece);
void PageTextWriteSigned(PageText* text, int32_t value);
void PageTextWriteUnsigned(PageText* text, uint32_t value);
void PageTextWriteFloat(PageText* text, float value);
void PageTextWriteDouble(PageText* text, double value);
void PageTextWriteFixed(PageText* text, double value);
void PageTextWriteLineBreak(PageText* text);
}
