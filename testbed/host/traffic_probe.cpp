#include "traffic_probe.h"
#include <cstring>
#include "forgekit/testbed.h"
#include "frame/host.h"
#include "traffic_sites.h"

namespace testbed {

namespace {

// Host memory of the probe's objects, after the traffic records.
constexpr uint32_t ProbeBase = TrafficDataBase + 0x2000;
constexpr uint32_t ProbeRoad = ProbeBase;                 // starts with two intersection pointers
constexpr uint32_t ProbeLane = ProbeBase + 0x100;         // its road at +0x1C
constexpr uint32_t ProbeIntersection = ProbeBase + 0x200; // its name key at +0xF8
constexpr uint32_t ProbeAI = ProbeBase + 0x400;           // its lane at +0x5C
constexpr uint32_t ProbeLocomotion = ProbeBase + 0x800;   // its AI at +0x20
// Covers the last object too, which starts at 0x800 and so has 0x400 bytes.
constexpr uint32_t ProbeSize = 0xC00;
constexpr uint32_t CurrentLevelOffset = 0x3BC;

template <typename T>
void Put(uint32_t address, T value)
{
    std::memcpy(host::Ptr(address), &value, sizeof value);
}

// Links locomotion to AI to lane to road, the path from the one pointer SnapA receives to the
// road's name. Zeroing first removes what an earlier probe left.
void BuildProbe(const std::string& road, const std::string& intersection)
{
    std::memset(host::Ptr(ProbeBase), 0, ProbeSize);
    Put(ProbeLane + 0x1C, ProbeRoad);
    Put(ProbeAI + 0x5C, ProbeLane);
    Put(ProbeLocomotion + 0x20, ProbeAI);
    fk::NameRoad(host::Ptr(ProbeRoad), road);
    fk::RememberName(intersection);
    Put(ProbeIntersection + 0xF8, fk::KeyOf(intersection));
}

void Run(TrafficSite site)
{
    reinterpret_cast<void (*)()>(host::Ptr(TrafficRoutine(site)))();
}

} // namespace

TrafficAnswer ProbeTraffic(int32_t level, const std::string& road, const std::string& intersection)
{
    void* gameplay = GameplayManager();
    if (!gameplay)
        throw ProbeError("the world has no gameplay manager");
    int32_t* current = host::At<int32_t>(gameplay, CurrentLevelOffset);
    const int32_t before = *current;
    *current = level;
    BuildProbe(road, intersection);
    PrepareTrafficSite(TrafficSite::SnapA);
    TrafficRecordOf(TrafficSite::SnapA).Prepared.Esi = ProbeLocomotion;
    const size_t queries = fk::IntersectQueries();
    Run(TrafficSite::SnapA);
    const bool snapping = fk::IntersectQueries() != queries;
    PrepareTrafficSite(TrafficSite::Tolerance1);
    TrafficRecordOf(TrafficSite::Tolerance1).Prepared.Esi = ProbeIntersection;
    Run(TrafficSite::Tolerance1);
    const uint32_t tolerance
        = host::Read<uint32_t>(host::Ptr(TrafficRecordOf(TrafficSite::Tolerance1).AtContinuation.Esp), 0);
    *current = before;
    return {snapping, tolerance};
}

} // namespace testbed
