// Mirrors TinyXML 2.6.2's parser step by step (tinyxmlparser.cpp: Identify, the element,
// attribute, text, comment, unknown and declaration readers, white space, names, entities and
// characters), keeping only the names of the open elements. A null pointer is where TinyXML
// gives up; it then parses nothing more, and neither does the scan.
#include "markup_scan.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool IsWhiteSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r';
}

// Bytes from 127 up count as letters, so the lead and continuation bytes of a UTF-8 character may
// stand anywhere in a name, in either encoding mode.
bool IsAlpha(unsigned char c)
{
    return c < 127 ? std::isalpha(c) != 0 : true;
}

bool IsAlphaNum(unsigned char c)
{
    return c < 127 ? std::isalnum(c) != 0 : true;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned char Lower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// TinyXML's utf8ByteTable: the length of a character by its first byte.
int Utf8Length(unsigned char c)
{
    // Continuation bytes, 0xC0, 0xC1 and bytes from 0xF5 up match no range and count as length 1,
    // so malformed input still moves the scan forward.
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 1;
}

constexpr unsigned char Lead0 = 0xEF;
constexpr unsigned char Lead1 = 0xBB;
constexpr unsigned char Lead2 = 0xBF;

// TiXmlBase::StringEqual: does p begin with tag?
bool Begins(const char* p, std::string_view tag, bool ignoreCase = false)
{
    if (!p || !*p)
        return false;
    size_t i = 0;
    // Only a tag matched to its last byte counts: "<!-" at the end of the text stops at i = 3 and
    // is not a "<!--".
    for (; p[i] && i < tag.size(); ++i) {
        const auto a = static_cast<unsigned char>(p[i]);
        const auto b = static_cast<unsigned char>(tag[i]);
        if (ignoreCase ? Lower(a) != Lower(b) : a != b)
            break;
    }
    return i == tag.size();
}

enum class Node { None, Declaration, Comment, CData, Unknown, Element };

// One Scan measures one text. Document walks the top-level nodes and hands elements to Element and
// the rest to Other. The readers return the position after what they read, or null to give up;
// some return the terminator instead, so callers test both p and *p. StartTag alone raises the
// measures in shape_.
class Scan {
public:
    Scan(bool switchToUtf8AtDeclaration, const MarkupShape& limits)
        : switchAtDeclaration_(switchToUtf8AtDeclaration), limits_(limits)
    {
    }

    MarkupShape Document(const char* p);

private:
    const char* SkipWhiteSpace(const char* p) const;
    const char* ReadName(const char* p) const;
    const char* Entity(const char* p) const;
    const char* Character(const char* p) const;
    const char* ReadText(const char* p, bool trimWhiteSpace, std::string_view end) const;
    const char* Attribute(const char* p) const;
    const char* Declaration(const char* p) const;
    const char* Comment(const char* p) const;
    const char* CData(const char* p) const;
    const char* Unknown(const char* p) const;
    const char* Text(const char* p) const;
    Node Identify(const char* p) const;
    const char* Other(Node node, const char* p) const;
    const char* StartTag(const char* p);
    const char* EndTag(const char* p);
    const char* Element(const char* p);
    bool Refused() const { return !Within(shape_, limits_); }

    bool utf8_ = false;
    // Set by a byte-order mark or the first declaration; later declarations then leave utf8_ as it
    // is.
    bool encodingKnown_ = false;
    bool switchAtDeclaration_;
    MarkupShape limits_;
    MarkupShape shape_;
    // The views point into the scanned text, which must stay unchanged while the scan runs.
    std::vector<std::string_view> open_;   // names of the elements whose content is being read
};

const char* Scan::SkipWhiteSpace(const char* p) const
{
    // An empty rest gives null, but white space running to the end gives a pointer to the
    // terminator.
    if (!p || !*p)
        return nullptr;
    if (!utf8_) {
        while (*p && IsWhiteSpace(*p))
            ++p;
        return p;
    }
    while (*p) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        // byte-order marks and the two non-characters U+FFFE and U+FFFF count as white space
        if (u[0] == Lead0 && ((u[1] == Lead1 && u[2] == Lead2) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF)))) {
            p += 3;
            continue;
        }
        if (!IsWhiteSpace(*p))
            break;
        ++p;
    }
    return p;
}

const char* Scan::ReadName(const char* p) const
{
    if (!p || !*p || !(IsAlpha(static_cast<unsigned char>(*p)) || *p == '_'))
        return nullptr;
    while (*p && (IsAlphaNum(static_cast<unsigned char>(*p)) || *p == '_' || *p == '-' || *p == '.' || *p == ':'))
        ++p;
    return p;
}

// TiXmlBase::GetEntity: where the text goes on after an '&'.
const char* Scan::Entity(const char* p) const
{
    if (p[1] == '#' && p[2]) {
        const bool hex = p[2] == 'x';
        const char* from = p + (hex ? 3 : 2);
        if (!*from)
            return nullptr;
        const char* end = std::strchr(from, ';');
        if (!end)
            return nullptr;
        // Checks the digits backwards from the ';' to the marker. In "&#x41;" q passes '1' and '4'
        // and stops at 'x'. As strchr searches the whole rest of the text, a missing ';' may find
        // a much later one, and the characters between then fail the digit test. "&#;" has no
        // digits to check and passes.
        for (const char* q = end - 1; *q != (hex ? 'x' : '#'); --q)
            if (!(hex ? IsHexDigit(*q) : (*q >= '0' && *q <= '9')))
                return nullptr;
        return end + 1;
    }
    for (std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (std::strncmp(entity.data(), p, entity.size()) == 0)
            return p + entity.size();
    // An '&' that starts no known entity is an ordinary character.
    return p + 1;
}

// TiXmlBase::GetChar. TinyXML takes a multi-byte character's full length even where the text
// ends inside it; the scan stops at the end instead (EndBeforeCutCharacter prevents the case).
const char* Scan::Character(const char* p) const
{
    const int length = utf8_ ? Utf8Length(static_cast<unsigned char>(*p)) : 1;
    if (length == 1)
        return *p == '&' ? Entity(p) : p + 1;
    for (int i = 1; i < length; ++i)
        if (!p[i])
            return p + i;
    return p + length;
}

const char* Scan::ReadText(const char* p, bool trimWhiteSpace, std::string_view end) const
{
    // Character returns null for a bad numeric entity, which ends either loop and the whole read.
    if (!trimWhiteSpace) {
        while (p && *p && !Begins(p, end))
            p = Character(p);
    } else {
        p = SkipWhiteSpace(p);
        while (p && *p && !Begins(p, end))
            p = IsWhiteSpace(*p) ? p + 1 : Character(p);
    }
    if (p && *p)
        p += end.size();
    // Null also when the end mark was found but is the last thing in the text, so a caller can't
    // tell that from a missing end mark.
    return p && *p ? p : nullptr;
}

const char* Scan::Attribute(const char* p) const
{
    p = SkipWhiteSpace(p);
    if (!p || !*p)
        return nullptr;
    p = ReadName(p);
    if (!p || !*p)
        return nullptr;
    p = SkipWhiteSpace(p);
    if (!p || !*p || *p != '=')
        return nullptr;
    p = SkipWhiteSpace(p + 1);
    if (!p || !*p)
        return nullptr;
    if (*p == '\'')
        return ReadText(p + 1, false, "'");
    if (*p == '"')
        return ReadText(p + 1, false, "\"");
    // An unquoted value runs to white space, '/' or '>', so a=5/> stops at the '/' for StartTag to
    // see. A quote inside it is an error.
    for (; *p && !IsWhiteSpace(*p) && *p != '/' && *p != '>'; ++p)
        if (*p == '\'' || *p == '"')
            return nullptr;
    return p;
}

const char* Scan::Declaration(const char* p) const
{
    p = SkipWhiteSpace(p) + 5;   // Identify saw "<?xml"
    while (p && *p) {
        if (*p == '>')
            return p + 1;
        p = SkipWhiteSpace(p);
        if (!p || !*p)
            break;
        // In <?xml version="1.0"?> Attribute stops at the '?', the skipping loop below passes it,
        // and the next round finds the '>'.
        if (Begins(p, "version", true) || Begins(p, "encoding", true) || Begins(p, "standalone", true))
            p = Attribute(p);
        else
            while (p && *p && *p != '>' && !IsWhiteSpace(*p))
                ++p;
    }
    return nullptr;
}

const char* Scan::Comment(const char* p) const
{
    p = SkipWhiteSpace(p) + 4;   // "<!--"
    while (*p && !Begins(p, "-->"))
        ++p;
    // An unclosed comment yields the terminator, not null; the callers' loops end on either.
    return *p ? p + 3 : p;
}

const char* Scan::CData(const char* p) const
{
    p += 9;   // "<![CDATA["
    // Goes byte by byte, so an '&' in the section is not taken for an entity. ReadText then starts
    // on the "]]>" and only steps over it.
    while (*p && !Begins(p, "]]>"))
        ++p;
    return ReadText(p, false, "]]>");
}

const char* Scan::Unknown(const char* p) const
{
    p = SkipWhiteSpace(p) + 1;
    while (*p && *p != '>')
        ++p;
    return *p == '>' ? p + 1 : p;
}

// Text within an element, up to the next '<'.
const char* Scan::Text(const char* p) const
{
    p = ReadText(p, true, "<");
    // ReadText has stepped over the '<'; going back one lets Element see the tag that starts
    // there.
    return p && *p ? p - 1 : nullptr;
}

Node Scan::Identify(const char* p) const
{
    p = SkipWhiteSpace(p);
    if (!p || !*p || *p != '<')
        return Node::None;
    if (Begins(p, "<?xml", true))
        return Node::Declaration;
    // Comments and CDATA also begin with "<!", so both must be tested before the general case.
    if (Begins(p, "<!--"))
        return Node::Comment;
    if (Begins(p, "<![CDATA["))
        return Node::CData;
    if (Begins(p, "<!"))
        return Node::Unknown;
    if (IsAlpha(static_cast<unsigned char>(p[1])) || p[1] == '_')
        return Node::Element;
    return Node::Unknown;
}

const char* Scan::Other(Node node, const char* p) const
{
    switch (node) {
    case Node::Declaration: return Declaration(p);
    case Node::Comment: return Comment(p);
    case Node::CData: return CData(p);
    default: return Unknown(p);
    }
}

// An element's start tag and attributes; on '>' the element is open and its content follows.
const char* Scan::StartTag(const char* p)
{
    // Counted before the tag is read, so a self-closing or broken element counts too: with two
    // elements open, this one is at depth 3.
    shape_.Nesting = std::max(shape_.Nesting, static_cast<uint32_t>(open_.size()) + 1);
    if (Refused())
        return nullptr;
    p = SkipWhiteSpace(p);
    if (!p || !*p || *p != '<')
        return nullptr;
    const char* name = SkipWhiteSpace(p + 1);
    p = ReadName(name);
    if (!p || !*p)
        return nullptr;
    const std::string_view elementName(name, static_cast<size_t>(p - name));
    for (uint32_t attributes = 1;; ++attributes) {
        p = SkipWhiteSpace(p);
        if (!p || !*p)
            return nullptr;
        // A self-closing element has no content and is not added to open_, so no end tag is
        // expected for it.
        if (*p == '/')
            return p[1] == '>' ? p + 2 : nullptr;
        if (*p == '>') {
            open_.push_back(elementName);
            return p + 1;
        }
        // The attribute about to be read is counted first, so a malformed one is included and the
        // limit takes effect before it is read.
        shape_.Attributes = std::max(shape_.Attributes, attributes);
        if (Refused())
            return nullptr;
        p = Attribute(p);
        if (!p || !*p)
            return nullptr;
    }
}

// "</" and the innermost open element's name, white space, '>'.
const char* Scan::EndTag(const char* p)
{
    // Begins tests a prefix only. With "a" open, "</ab>" passes here and fails at the '>' test
    // below, where 'b' is found. Element calls this only while an element is open, so back() is
    // valid.
    if (!Begins(p + 2, open_.back()))
        return nullptr;
    p = SkipWhiteSpace(p + 2 + open_.back().size());
    if (!p || *p != '>')
        return nullptr;
    open_.pop_back();
    return p + 1;
}

// An element and everything in it, read as TiXmlElement::Parse and ReadValue do, with the
// open elements kept in a list instead of on the stack.
const char* Scan::Element(const char* p)
{
    // The loop ends once open_ is back to this size. For <a><b/>x</a>, StartTag opens a and passes
    // over b, Text stops at the '<', and EndTag closes a.
    const size_t outer = open_.size();
    p = StartTag(p);
    while (p && open_.size() > outer) {
        p = SkipWhiteSpace(p);
        if (!p || !*p)
            return nullptr;
        if (*p != '<')
            p = Text(p);
        else if (Begins(p, "</"))
            p = EndTag(p);
        else if (const Node node = Identify(p); node == Node::Element)
            p = StartTag(p);
        else
            p = Other(node, p);
    }
    return p;
}

MarkupShape Scan::Document(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    if (u[0] == Lead0 && u[1] == Lead1 && u[2] == Lead2) {
        // Must be set before white space is skipped: only in UTF-8 mode does SkipWhiteSpace pass
        // the mark itself. Otherwise Identify would find no '<' and the scan would end with
        // nothing measured.
        utf8_ = true;
        encodingKnown_ = true;
    }
    p = SkipWhiteSpace(p);
    while (p && *p && !Refused()) {
        const Node node = Identify(p);
        // Text outside the root element ends the scan.
        if (node == Node::None)
            break;
        p = node == Node::Element ? Element(p) : Other(node, p);
        // The switch comes after the declaration has been read, so the declaration itself is read
        // byte by byte.
        if (node == Node::Declaration && !encodingKnown_) {
            encodingKnown_ = true;
            utf8_ = switchAtDeclaration_;
        }
        p = SkipWhiteSpace(p);
    }
    return shape_;
}

} // namespace

// The first declaration of the document decides whether TinyXML reads the rest as UTF-8; the
// scan reads it both ways and takes the larger measures.
MarkupShape MeasureMarkup(const char* text, const MarkupShape& limits)
{
    const MarkupShape single = Scan(false, limits).Document(text);
    // Beyond a limit the first reading already settles the answer, and the second is saved.
    if (!Within(single, limits))
        return single;
    const MarkupShape switched = Scan(true, limits).Document(text);
    return {std::max(single.Nesting, switched.Nesting), std::max(single.Attributes, switched.Attributes)};
}

void EndBeforeCutCharacter(char* text)
{
    size_t end = std::strlen(text);
    // A cut character has at most 3 of its 4 bytes left, so looking back 3 is enough. With E2 82
    // at the end, 82 has length 1 and stays, but E2 needs 3 bytes and has 2, so the text ends
    // before it. A complete E2 82 AC is kept, since 3 is not more than 3.
    for (size_t back = 1; back <= 3 && back <= end;) {
        if (Utf8Length(static_cast<unsigned char>(text[end - back])) > static_cast<int>(back)) {
            end -= back;
            text[end] = '\0';
            // The shortened text may end in another cut character, as with F0 E2, so the search
            // starts again.
            back = 1;
        } else {
            ++back;
        }
    }
}
