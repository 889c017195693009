#pragma once
// Text from a file or the command line made fit for a one-line message: control characters,
// NUL among them, become \xNN, so nothing in the text cuts or breaks the message.
#include <cstdio>
#include <string>

namespace fk {

inline std::string Printable(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F) {
            shown += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        shown += escaped;
    }
    return shown;
}

} // namespace fk
