// sdk/peerglass_page.h as our own compilers read it: it compiles without the standard library,
// its classes have Peerglass's layout, and its ordinals are those of Peerglass's exports.
#include <gtest/gtest.h>
#include "peerglass/export_ordinals.h"

namespace sdk {
#include "sdk/peerglass_page.h"
} // namespace sdk

namespace {

// Checks the plug-in header against Peerglass's own ordinal constants, pairing each declared
// ordinal with the exported one, and then checks the sizes of the two classes. The header is
// included inside a namespace, which keeps its names apart from Peerglass's. A renumbered export
// has to be changed on both sides for this to pass.
TEST(PageHeader, DeclaresPeerglassOrdinalsAndLayouts)
{
    const std::pair<unsigned, unsigned> ordinals[] = {
        {sdk::PeerglassActionDebugMoveConstruct, ActionDebugMoveConstructOrdinal},
        {sdk::PeerglassActionDebugCopyConstruct, ActionDebugCopyConstructOrdinal},
        {sdk::PeerglassActionDebugConstruct, ActionDebugDefaultConstructOrdinal},
        {sdk::PeerglassDebugModeCopyConstruct, DebugModeCopyConstructOrdinal},
        {sdk::PeerglassDebugModeConstruct, DebugModeDefaultConstructOrdinal},
        {sdk::PeerglassDebugModeDestruct, DebugModeDestructOrdinal},
        {sdk::PeerglassActionDebugMoveAssign, ActionDebugMoveAssignOrdinal},
        {sdk::PeerglassActionDebugCopyAssign, ActionDebugCopyAssignOrdinal},
        {sdk::PeerglassDebugModeCopyAssign, DebugModeCopyAssignOrdinal},
        {sdk::PeerglassActionDebugTable, ActionDebugTableOrdinal},
        {sdk::PeerglassDebugModeTable, DebugModeTableOrdinal},
        {sdk::PeerglassWriteYesNo, WriteYesNoExportOrdinal},
        {sdk::PeerglassDebugModeWriteText, DebugModeWriteTextOrdinal},
        {sdk::PeerglassRegisterDebugMode, RegisterDebugModeExportOrdinal},
        {sdk::PeerglassDebugModeDrawWorldA, DebugModeDrawWorldAOrdinal},
        {sdk::PeerglassDebugModeDrawWorldB, DebugModeDrawWorldBOrdinal},
        {sdk::PeerglassDebugModeDraw, DebugModeDrawOrdinal},
        {sdk::PeerglassDebugModeDrawWithFont, DebugModeDrawWithFontOrdinal},
    };
    for (const auto& [declared, exported] : ordinals)
        EXPECT_EQ(declared, exported);
    // Eight bytes are a four-byte table pointer and a four-byte id; CActionDebug has the pointer
    // alone. The sizes hold only where pointers are 32 bits wide, and an added field or virtual
    // base would break them.
    EXPECT_EQ(sizeof(sdk::CDebugMode), 8u);
    EXPECT_EQ(sizeof(sdk::CActionDebug), 4u);
}

} // namespace
