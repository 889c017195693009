#pragma once
// Reading one mod's Tonewright.xml text into the model and the start-ambience tables.
#include "audio_model.h"

class TiXmlDocument;

// Applies the parsed file: root attributes, then the Level elements, then the Interior ones.
// The table keeps the places of removed interiors until CompactInteriors.
void ApplyAudioDocument(const TiXmlDocument& document, AudioModel& model, const StartAmbienceTables& tables);

// Drops the places of removed interiors, the entries after each moving up in order: once, after
// the last file, so that each removal costs the same however long the table.
void CompactInteriors(AudioModel& model);

// The table was replaced: the index is built afresh on the reader's next look-up.
void ForgetInteriorIndex(AudioModel& model);
