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
    NameKey Key(Fields& fields);
    // Fields of an object the file leaves out but the game always has: all defaults.
    Fields EmptyFields(const std::string& kind) const;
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
    void* BuildAmbiencePlayer(Fields& fields);
    void BuildComposition(Fields& fields, HostAmbienceComposition& composition);
    void BuildTraffic(Fields& top);
    void BuildGround(Fields& top);

    const WorldSource& source_;
    State& state_;
    Arena& arena_;
    std::map<std::string, void*> entities_;   // cars and collision entities by id
    std::set<const void*> cars_;
};

} // namespace world
