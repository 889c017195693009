#pragma once
// What a mod file's reader decides, element by element and attribute by attribute, told to an
// observer: the testbed's report of what each mod file did. The modules set none, and their
// readers then only read.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

class TiXmlElement;

enum class ModXmlOutcome {
    // Applied.
    Set,              // Target holds the value just written
    InteriorReplaced, // Name's entry: Before, then After
    InteriorAdded,    // Name appended with After
    InteriorRemoved,  // Name's first entry removed
    // Did nothing.
    UnknownElement,   // an element the reader does not read in that place
    UnknownAttribute, // an attribute the reader does not read on that element
    Missing,          // the required Attribute is absent: the element is skipped
    NotANumber,       // Attribute's text does not begin with a number
    NotABoolean,      // Attribute's text begins with none of the true or false words
    OutOfRange,       // Attribute is a number beyond Before to After: the element is skipped
    NotReadHere,      // a Behaviour whose Name the element it stands in does not read
    InteriorNotThere, // Name is to be removed, and the table has no entry of that name
    // Read, with text left over: Read is the value taken, Rest the text after it that is ignored.
    IntegerLeftOver, // a whole number
    DecimalLeftOver, // a decimal number
    BooleanLeftOver, // a true/false word; Name is the word taken
};

struct ModXmlDecision {
    ModXmlOutcome Outcome;
    const TiXmlElement* Element;     // its Row() is the line
    const char* Attribute = nullptr; // the attribute decided on; null: the element as a whole
    const void* Target = nullptr;
    const char* Name = nullptr;
    int32_t Before = 0; // OutOfRange: the lowest index the place takes
    int32_t After = 0;  // OutOfRange: the highest one
    const char* Rest = nullptr;
    double Read = 0.0;
    // The names the reader takes in that place, for an unknown name or behaviour.
    const char* const* Known = nullptr;
    size_t KnownCount = 0;
};

class CModXmlObserver {
public:
    virtual void Decided(const ModXmlDecision& decision) = 0;

protected:
    ~CModXmlObserver() = default;
};

// Null unless the testbed reads a file for its report.
extern CModXmlObserver* ModXmlObserver;

inline void Observe(const ModXmlDecision& decision)
{
    if (ModXmlObserver)
        ModXmlObserver->Decided(decision);
}

// Tells the observer of each attribute and child element of ELEMENT whose name the reader does
// not read there (ATTRIBUTES and CHILDREN are the names it reads).
void ObserveUnread(const TiXmlElement& element, std::initializer_list<const char*> attributes,
    std::initializer_list<const char*> children);

// Tells the observer of each top-level element after the root: only the root is read.
void ObserveLaterTopLevel(const TiXmlElement& root);
