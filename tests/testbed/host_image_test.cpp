// The host image: real memory at the game's addresses, writable and executable, on both
// targets (on win32 a section of the test program itself).
#include <cstring>
#include <gtest/gtest.h>
#include "forgekit/testbed.h"
#include "frame/host.h"

namespace {

TEST(HostImage, CodeWrittenAnywhereInTheRegionRuns)
{
    ASSERT_TRUE(fk::HostImageMapped());
    // mov eax, 0x12345678; ret
    const uint8_t routine[] = {0xB8, 0x78, 0x56, 0x34, 0x12, 0xC3};
    for (uint32_t at : {fk::HostImageBase, 0x42F353u, fk::HostImageEnd - sizeof routine}) {
        fk::ResetHostImage();
        auto* code = static_cast<uint8_t*>(host::Ptr(at));
        EXPECT_EQ(code[0], 0xCC) << std::hex << at;
        std::memcpy(code, routine, sizeof routine);
        EXPECT_EQ(reinterpret_cast<uint32_t (*)()>(code)(), 0x12345678u) << std::hex << at;
    }
    fk::ResetHostImage();
    EXPECT_EQ(*static_cast<uint8_t*>(host::Ptr(fk::HostImageBase)), 0xCC);
}

} // namespace
