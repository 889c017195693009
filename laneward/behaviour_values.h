#pragma once
// How a Behaviour's Value and a Level's Index read. Each returns true and stores the value when
// the text reads; otherwise the value is left as it was.
#include <cstdint>

class TiXmlElement;

// Begins with true, yes or 1 (true) or with false, no or 0 (false), in any letter case.
bool ReadBooleanValue(const TiXmlElement& behaviour, bool& value);
// Begins, after white space, with a decimal number: sign, digits, decimal point, exponent.
bool ReadNumberValue(const TiXmlElement& behaviour, float& value);
// Begins, after white space, with an optionally signed decimal integer.
bool ReadIndex(const TiXmlElement& level, int32_t& value);
