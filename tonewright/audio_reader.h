#pragma once
// Reading one mod's Tonewright.xml text into the model and the start-ambience tables.
#include "audio_model.h"
#include "markup_scan.h"

class TiXmlDocument;

// Far above any real file (a root, its levels and their missions: three deep, two attributes),
// far below what overflows a 1 MiB stack or takes TinyXML long.
constexpr MarkupShape AudioMarkupLimits{256, 64};

// Parses the NUL-terminated text into the document. False, with nothing parsed, for a text
// beyond AudioMarkupLimits; false too when the document has no root element. The text may be
// shortened where it ends inside a character.
bool ParseAudioText(TiXmlDocument& document, char* text);

// Applies the parsed file: root attributes, then the Level elements, then the Interior ones.
void ApplyAudioDocument(const TiXmlDocument& document, AudioModel& model, const StartAmbienceTables& tables);
