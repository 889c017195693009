#pragma once
// Host-style virtual tables and run-time type information for the world's objects. The word
// before a table points to a complete-object locator; its fourth word points to the type
// descriptor, whose decorated name (".?AVName@@") starts 8 bytes in. Every table is an
// explicit array of function pointers; a slot the testbed does not implement stops the
// process with a message naming the class and the slot.
#include <initializer_list>
#include <string>
#include <vector>
#include "world/host_table.h"

namespace world {

// The decorated name of a class given as "Name", "Space::Name" or already decorated
// (".?AV..." or ".?AU..."); empty when the text is not a class name.
std::string DecorateClassName(const std::string& name);

// The table (its first slot) for objects of the class with these slots implemented.
void** HostTable(const std::string& decoratedName, std::initializer_list<SlotFunction> implemented = {});

// The same for a class derived from the given classes (decorated names, the nearest base first):
// its hierarchy lists the class, then the bases, as the host's single inheritance does.
void** DerivedHostTable(const std::string& decoratedName, const std::vector<std::string>& bases,
    std::initializer_list<SlotFunction> implemented = {});

// Forgets every table; the memory they were in is the arena's.
void ClearHostTypes();

} // namespace world
