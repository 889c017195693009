#pragma once
// The texts the font slots and the recorder have seen, each held once with its measure, so a
// page drawing the same texts every frame copies and measures each of them once. Records refer
// to the text kept here; texts that no frame used lately are forgotten when the record is cleared.
#include <cstddef>
#include <string>
#include <string_view>

struct TextFacts {
    bool measured = false;
    size_t lines = 0;
    float longestLine = 0.0f; // in units of the em
    unsigned lastUsed = 0;    // the frame it was last asked for in
};

struct KeptText {
    const std::wstring& text;
    TextFacts& facts;
};

KeptText KeepText(std::wstring_view text);
// The empty text of the calls that draw none.
const std::wstring& NoText();
// A frame's record is gone: the kept texts may shrink to those the last frames used.
void EndTextFrame();
