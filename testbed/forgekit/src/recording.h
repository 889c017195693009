#pragma once
// How the font slots add their calls to the record of drawing calls.
#include <string>
#include <string_view>
#include "forgekit/render.h"

// A new record, its arguments still to be set. The text is one the record may refer to until
// it is cleared (a kept text).
fk::DrawCall& RecordText(std::string_view op, const std::wstring& text);
