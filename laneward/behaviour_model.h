#pragma once
// Laneward's model: the behaviours every mod's Laneward.xml sets, everywhere, per level, per
// road and per intersection. Filled on message 0, only read afterwards.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include "behaviours.h"
#include "frame/forgekit.h"

class TiXmlElement;

constexpr uint32_t StoryLevelCount = 7;

// Road names are looked up as they come from Waylore, without a copy.
struct RoadNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct NameKeyHash {
    size_t operator()(const NameKey& key) const { return key.Low ^ (static_cast<size_t>(key.High) * 0x9E3779B1u); }
};

struct NameKeyEqual {
    bool operator()(const NameKey& a, const NameKey& b) const { return a.Low == b.Low && a.High == b.High; }
};

class LevelBehaviours {
public:
    explicit LevelBehaviours(const CBaseBehaviours* global) : Base(global) {}
    // The level's Behaviour, then Road, then Intersection children.
    void ReadLevel(const TiXmlElement& level);
    // Where a look-up starts: the entry of the road or intersection, else the level's Base; a
    // road without a name starts at Base.
    const CRoadBehaviours& RoadStart(const char* name) const;
    const CIntersectionBehaviours& IntersectionStart(const NameKey& key) const;

    CBaseBehaviours Base;
    std::unordered_map<std::string, CRoadBehaviours, RoadNameHash, std::equal_to<>> Roads;
    std::unordered_map<NameKey, CIntersectionBehaviours, NameKeyHash, NameKeyEqual> Intersections;
};

struct BehaviourModel {
    BehaviourModel();
    CBaseBehaviours GlobalBehaviours{nullptr};
    LevelBehaviours LevelTable[StoryLevelCount];
};

// The module's model, alive from load to unload.
BehaviourModel& Model();

// Whether ground snapping is disabled for the road in the level; a level of 7 or more (as an
// unsigned number) counts the global behaviours only and needs no road name (null).
bool ResolveGroundSnapping(const BehaviourModel& model, int32_t level, const char* roadName);
// The U-turn tolerance for the intersection in the level.
float ResolveUTurnTolerance(const BehaviourModel& model, int32_t level, const NameKey& intersection);
