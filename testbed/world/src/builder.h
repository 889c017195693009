#pragma once
// Builds the host objects of one world file into the arena.
#include <map>
#include <set>
#include <string>
#include "arena.h"
#include "fields.h"
#include "host_types.h"
#include "world/world.h"

namespace world {

struct HostAmbienceComposition;
struct HostCar;
struct HostCharacter;
struct HostGameplayManager;
struct HostPose;
struct HostSkeleton;
struct HostMusicPlayer;
struct HostLoadedRegion;
struct HostSpatialTreeNode;
struct HostWorldScene;

class Builder {
public:
    Builder(const WorldSource& source, State& state);
    void Build();

private:
    // Memory for an object of the size: at the "address" the file gives, or the next free one.
    void* Place(Fields& fields, uint32_t size);
    void** Table(Fields& fields, const char* defaultClass, std::initializer_list<SlotFunction> slots = {});
    template <typename T>
    T* Make(Fields& fields, const char* defaultClass, std::initializer_list<SlotFunction> slots = {})
    {
        void** table = Table(fields, defaultClass, slots);
        auto* object = static_cast<T*>(Place(fields, sizeof(T)));
        object->VirtualTable = table;
        return object;
    }
    // The name key from a name Lexicant knows (the field nameField) or from a raw "key"; 0
    // without either.
    NameKey Key(Fields& fields, const char* nameField = "name");
    NameKey KnownAs(Fields& fields, const NameKey& key);
    // Fields of an object the file leaves out but the game always has: all defaults.
    Fields EmptyFields(const std::string& kind) const;
    // The word field counting the used entries of an array of `entries`: their number when
    // absent, refused above it.
    uint32_t UsedCount(Fields& fields, const char* name, size_t entries);
    bool StandsOnCar(const void* character) const;
    const char* CopyText(const std::string& text);
    Matrix4 Transform(Fields& fields, const char* name);
    void* Entity(const std::string& pointer, const std::string& id) const;

    void BuildEntities(Fields& top);
    void BuildCharacter(Fields& fields);
    void* BuildShadowVolume(Fields& fields);
    void* BuildSimState(Fields& fields);
    void* BuildPlain(std::optional<Fields> fields, const char* defaultClass);
    void BuildWorldScene(std::optional<Fields> fields);
    void* BuildMainView(std::optional<Fields> fields);
    void BuildContextManager(std::optional<Fields> fields);
    void BuildGuiSystem(std::optional<Fields> fields);
    void BuildInputManager(std::optional<Fields> fields);
    void BuildGameplay(Fields& top);
    void BuildAudio(std::optional<Fields> fields);
    void BuildSoundManager(std::optional<Fields> fields);
    void BuildComposition(Fields& fields, HostAmbienceComposition& composition);
    void BuildCameraManager(std::optional<Fields> fields);
    void* BuildCameraTarget(Fields& fields);
    void BuildDisplayTexts(Fields& top);
    void BuildCharacterActions(Fields& fields, HostCharacter& character);
    void* BuildSequencer(std::optional<Fields> fields);
    void* BuildAction(Fields& fields);
    void FillAction(Fields& fields, const std::string& decorated, void* action);
    void* BuildAIStateMachine(std::optional<Fields> fields);
    void BuildTriggerVolumes(Fields& fields, void* manager);
    void* BuildTriggerVolume(Fields& fields);
    void* BuildLocator(std::optional<Fields> fields);
    void BuildRoadSegments(Fields& top);
    void BuildRegionRoadSegments(Fields& region, HostLoadedRegion& made);
    void BuildNodeEntities(Fields& node, HostSpatialTreeNode& made);
    void ReadBoundingBox(Fields& fields, const void* entity, const BoundingBox& fallback);
    // Intersections, roads, lanes, the road segments on the roads, then the traffic locomotions.
    void BuildTraffic(Fields& top);
    // The road segment whose id the field gives; null when the field is absent.
    void* RoadSegment(Fields& fields, const char* name) const;
    void BuildGround(Fields& top);
    void BuildGroundMiss(Fields& manager);

    void BuildCar(Fields& fields, HostCar& car);
    void* CarById(const std::string& pointer, const std::string& id) const;
    // The car whose id the field gives; null when the field is absent or null.
    void* Car(Fields& fields, const char* name);
    // An array of car ids or nulls, at most capacity long.
    std::vector<void*> CarTable(Fields& fields, const char* name, size_t capacity);
    void BuildGameplayCars(Fields& fields, HostGameplayManager& gameplay);
    void BuildCarManagers(Fields& top);
    void BuildAvatarManager(std::optional<Fields> fields);
    void BuildCharacterManager(std::optional<Fields> fields);
    void BuildTrafficManager(std::optional<Fields> fields);
    void BuildParkedCarManager(std::optional<Fields> fields);
    void BuildCarManager(std::optional<Fields> fields);
    void BuildTriggerManager(std::optional<Fields> fields);
    void BuildMissions(Fields& fields, HostGameplayManager& gameplay);
    void* BuildMission(Fields& fields);
    void* BuildStage(Fields& fields);

    struct Joints {
        HostSkeleton* Skeleton = nullptr;
        HostPose* Pose = nullptr;
        std::vector<Matrix4> Posed;
    };
    Joints BuildJoints(Fields& fields);
    void BuildCarJoints(Fields& fields, HostCar& car);
    void BuildCharacterJoints(Fields& fields, HostCharacter& character);
    void* BuildMusicPlayer(Fields& fields, const char* defaultClass);
    void BuildComposition(Fields& playerFields, Fields& fields, HostMusicPlayer& player);
    void ReadTreeNode(Fields& character);
    void BuildSpatialTree(Fields& scene, HostWorldScene& made);
    void PlaceInTree();
    void BuildRegionLoading(Fields& scene, HostWorldScene& made);
    void BuildSurroundings(Fields& top);
    void BuildMemory(Fields& top);

    const WorldSource& source_;
    State& state_;
    Arena& arena_;
    std::map<std::string, void*> entities_; // cars, collision entities and road segments by id
    std::set<const void*> cars_;
    std::set<const void*> roadSegments_;
    std::optional<uint32_t> treeNode_;   // the player's node index, placed once the tree is built
    std::map<std::string, void*> roads_; // traffic roads by id, for road segments
};

} // namespace world
