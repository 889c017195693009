#pragma once
// Laneward in the testbed: mod folders with their Laneward.xml, the traffic world of
// tests/worlds/laneward_traffic.json, and the game's traffic code run through its sites.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>
#include "frame/host.h"
#include "mod_folder.h"
#include "testbed_fixture.h"
#include "host/traffic_sites.h"

// The objects of laneward_traffic.json: two roads, each with a lane and a car driving it,
// between two intersections; ground at height 2.5 over x and z from 0 to 100.
constexpr uint32_t HarbourCross = 0x1C001000;
constexpr uint32_t MillCross = 0x1C001200;
constexpr uint32_t HarbourLane = 0x1C003000; // on HarbourRoad
constexpr uint32_t MillLane = 0x1C003100;    // on MillRoad
constexpr uint32_t HarbourCar = 0x1C004000;  // a locomotion on HarbourLane
constexpr uint32_t MillCar = 0x1C004800;     // a locomotion on MillLane
constexpr uint32_t GameplayAddress = 0x1C000100;
constexpr float GroundHeight = 2.5f;
constexpr uint32_t DefaultToleranceBits = 0x3D4CCCCD;

inline uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class LanewardTest : public TestbedTest {
protected:
    using Site = testbed::TrafficSite;

    void SetUp() override
    {
        TestbedTest::SetUp();
        static int serial = 0;
        modsRoot_ = std::filesystem::path(testing::TempDir())
            / ("laneward_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(modsRoot_);
        LoadWorld("laneward_traffic.json");
    }

    void TearDown() override
    {
        TestbedTest::TearDown();
        std::filesystem::remove_all(modsRoot_);
    }

    // A mod folder holding a Laneward.xml with these bytes, after the mods added before it.
    std::string AddMod(const std::string& name, const std::string& xml)
    {
        const std::filesystem::path folder = WriteModFolder(modsRoot_, name, "Laneward.xml", xml);
        launcher().AddMod(folder.string());
        return folder.string();
    }

    void Start(const std::vector<std::string>& modules = {"Laneward"})
    {
        Load(modules);
        launcher().Start();
    }

    // Loads Laneward with one mod holding the file, and starts.
    void StartWith(const std::string& xml)
    {
        Load({"Laneward"});
        AddMod("mod", xml);
        launcher().Start();
    }

    static void SetLevel(int32_t level) { *host::At<int32_t>(host::Ptr(GameplayAddress), 0x3BC) = level; }

    static testbed::TrafficRecord& RecordOf(Site site) { return testbed::TrafficRecordOf(site); }

    template <typename T>
    static T* Local(Site site, uint32_t distance)
    {
        return host::At<T>(host::Ptr(testbed::TrafficStackTop(site)), distance);
    }

    static void Run(Site site) { reinterpret_cast<void (*)()>(host::Ptr(testbed::TrafficRoutine(site)))(); }

    // Site A with the locomotion in ESI and the position local; the position afterwards.
    static Vector3 SnapA(uint32_t locomotion, Vector3 position)
    {
        testbed::PrepareTrafficSite(Site::SnapA);
        RecordOf(Site::SnapA).Prepared.Esi = locomotion;
        *Local<Vector3>(Site::SnapA, 0x2C) = position;
        Run(Site::SnapA);
        return *Local<Vector3>(Site::SnapA, 0x2C);
    }

    // Site B with the locomotion in ESI; its position 0x34C in afterwards.
    static Vector3 SnapB(uint32_t locomotion, Vector3 position)
    {
        testbed::PrepareTrafficSite(Site::SnapB);
        RecordOf(Site::SnapB).Prepared.Esi = locomotion;
        Vector3* at = host::At<Vector3>(host::Ptr(locomotion), 0x34C);
        *at = position;
        Run(Site::SnapB);
        return *at;
    }

    static void CaptureLane(uint32_t lane)
    {
        testbed::PrepareTrafficSite(Site::CaptureLane);
        *Local<uint32_t>(Site::CaptureLane, 0x20) = lane;
        Run(Site::CaptureLane);
    }

    // Site C with the height, position and lane locals; the position afterwards.
    static Vector3 SnapC(uint32_t lane, Vector3 position, float height)
    {
        testbed::PrepareTrafficSite(Site::SnapC);
        *Local<float>(Site::SnapC, 0x18) = height;
        *Local<Vector3>(Site::SnapC, 0x3C) = position;
        *Local<uint32_t>(Site::SnapC, 0xAC) = lane;
        Run(Site::SnapC);
        return *Local<Vector3>(Site::SnapC, 0x3C);
    }

    // A tolerance site with the intersection in ESI; what lies on the stack at the continuation.
    static uint32_t PushedTolerance(Site site, uint32_t intersection)
    {
        testbed::PrepareTrafficSite(site);
        RecordOf(site).Prepared.Esi = intersection;
        Run(site);
        return host::Read<uint32_t>(host::Ptr(RecordOf(site).AtContinuation.Esp), 0);
    }

    std::vector<fk::PatchRecord> LanewardPatches() const
    {
        std::vector<fk::PatchRecord> patches;
        for (const fk::PatchRecord& patch : fk::Patches())
            if (patch.module == "Laneward.zorb")
                patches.push_back(patch);
        return patches;
    }

private:
    std::filesystem::path modsRoot_;
};

inline bool operator==(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline std::ostream& operator<<(std::ostream& out, const Vector3& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
