#pragma once
// What the patched traffic code does for a level, a road name and an intersection name: a
// probe car on a lane of a road of that name runs through site A, and an intersection of that
// name through the first tolerance site. The world must have a gameplay manager; its level is
// set for the probe and put back afterwards.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace testbed {

struct TrafficAnswer {
    bool snapping;          // site A asked the intersect manager for the ground
    uint32_t toleranceBits; // what the tolerance site pushed
};

struct ProbeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws ProbeError when the world has no gameplay manager.
TrafficAnswer ProbeTraffic(int32_t level, const std::string& road, const std::string& intersection);

} // namespace testbed
