#pragma once
// Laneward's model: the behaviours every mod's Laneward.xml sets, everywhere, per level, per
// road and per intersection. Filled on message 0, only read afterwards.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include "behaviours.h"
#include "frame/host_facts.h"
#include "frame/forgekit.h"
#include "modxml/model_arena.h"

class TiXmlElement;

using host::StoryLevelCount;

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

// The maps' entries, and the road names they hold, live in the model's arena.
template <class Key, class Value>
using ArenaEntry = CArenaAllocator<std::pair<const Key, Value>>;

class LevelBehaviours {
public:
    LevelBehaviours(const CBaseBehaviours* global, CModelArena& arena)
            : Base(global),
              Roads(0, RoadNameHash(), std::equal_to<>(), ArenaEntry<std::string_view, CRoadBehaviours>(arena)),
              Intersections(0, NameKeyHash(), NameKeyEqual(), ArenaEntry<NameKey, CIntersectionBehaviours>(arena)),
              Arena(&arena)
    {
    }
    // The level's Behaviour, then Road, then Intersection children.
    void ReadLevel(const TiXmlElement& level);
    // Where a look-up starts: the entry of the road or intersection, else the level's Base; a
    // road without a name starts at Base.
    const CRoadBehaviours& RoadStart(const char* name) const;
    const CIntersectionBehaviours& IntersectionStart(const NameKey& key) const;

    CBaseBehaviours Base;
    std::unordered_map<std::string_view, CRoadBehaviours, RoadNameHash, std::equal_to<>,
        ArenaEntry<std::string_view, CRoadBehaviours>>
        Roads;
    std::unordered_map<NameKey, CIntersectionBehaviours, NameKeyHash, NameKeyEqual,
        ArenaEntry<NameKey, CIntersectionBehaviours>>
        Intersections;

private:
    // The road's entry, made with a copy of its name when the level has none yet.
    CRoadBehaviours& RoadEntry(std::string_view name);
    CIntersectionBehaviours& IntersectionEntry(const char* name);

    CModelArena* Arena;
};

struct BehaviourModel {
    BehaviourModel();
    // First, so that it outlives the maps whose entries it holds.
    CModelArena Arena;
    CBaseBehaviours GlobalBehaviours {nullptr};
    LevelBehaviours LevelTable[StoryLevelCount];
};

// The module's model, alive from load to unload.
BehaviourModel& Model();

// Whether ground snapping is disabled for the road in the level; a level of 7 or more (as an
// unsigned number) counts the global behaviours only and needs no road name (null).
bool ResolveGroundSnapping(const BehaviourModel& model, int32_t level, const char* roadName);
// The U-turn tolerance for the intersection in the level.
float ResolveUTurnTolerance(const BehaviourModel& model, int32_t level, const NameKey& intersection);
