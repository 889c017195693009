// The testbed's world-file reader: any text, read and built as zorbrun would. A refused file
// must end in a WorldError whose message is one printable line; anything else that escapes,
// and whatever AddressSanitizer finds, is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>
#include "forgekit/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        fk::LoadWorldText(text, "fuzz.json");
    } catch (const fk::WorldError& error) {
        for (const char* c = error.what(); *c; ++c)
            if (static_cast<unsigned char>(*c) < 0x20)
                std::abort();
    }
    return 0;
}
