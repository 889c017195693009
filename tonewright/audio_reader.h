#pragma once
// Reading one mod's Tonewright.xml text into the model and the start-ambience tables.
#include "audio_model.h"

class TiXmlDocument;

// Applies the parsed file: root attributes, then the Level elements, then the Interior ones.
void ApplyAudioDocument(const TiXmlDocument& document, AudioModel& model, const StartAmbienceTables& tables);
