#pragma once
// Reading one mod's parsed Laneward.xml into the model.
class TiXmlDocument;
struct BehaviourModel;

// Far above any real file, far below what takes TinyXML long.
constexpr unsigned MaxRoadFileLength = 1024 * 1024;

// Parses the NUL-terminated text. False when the document has no root element: such a file
// contributes nothing.
bool ParseRoadText(TiXmlDocument& document, const char* text);

// The root's Behaviour elements, then each Level in order. The parser's error state is not
// consulted: what was read before an error still counts.
void ApplyRoadDocument(const TiXmlDocument& document, BehaviourModel& model);
