#pragma once
// Waylore's name of a road, bound on the first call: Laneward loads Waylore lazily.
const char* RoadNameOf(const void* road);
