#pragma once
// A narrow host text widened through Forgekit for as long as it is used, then freed; the wide
// copy is used in place instead of being copied into a string.
class WidenedText {
public:
    // A null text reads "null".
    explicit WidenedText(const char* narrow);
    ~WidenedText();
    WidenedText(const WidenedText&) = delete;
    WidenedText& operator=(const WidenedText&) = delete;

    const wchar_t* Text() const { return wide_ ? wide_ : L"null"; }

private:
    wchar_t* wide_;
};
