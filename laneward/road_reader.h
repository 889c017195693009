#pragma once
// Reading one mod's parsed Laneward.xml into the model.
class TiXmlDocument;
struct BehaviourModel;

// The root's Behaviour elements, then each Level in order. The parser's error state is not
// consulted: what was read before an error still counts.
void ApplyRoadDocument(const TiXmlDocument& document, BehaviourModel& model);
