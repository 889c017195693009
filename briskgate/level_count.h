#pragma once
#include <cstdint>

// The number of levels the game has: Tallyman's answer when Tallyman is loaded, else 7.
uint32_t LevelCount();
