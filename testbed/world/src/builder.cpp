/*
 * Turns the parsed world file into host objects in the arena and records them in the state. Build
 * refuses unknown top-level names, then runs the build steps in an order that lets later objects
 * refer to earlier ones by id. The steps share a few helpers: Table picks the class, Place the
 * memory, Key the name key, and Entity resolves ids through entities_, which BuildEntities fills
 * first. Objects the file leaves out but the game expects are built from EmptyFields.
 */
#include "builder.h"
#include <cmath>
#include <cstring>
#include "forgekit/testbed.h"
#include "host_layouts.h"

namespace world {

namespace {

// The top-level names a file may use. A new kind has to be added here as well as to Build, or its
// files are refused before anything is built.
const char* const ObjectKinds[] = {
    "player",
    "cars",
    "entities",
    "worldScene",
    "contextManager",
    "guiSystem",
    "inputManager",
    "gameplayManager",
    "levels",
    "entityDeletion",
    "audio",
    "soundManager",
    "triggerManager",
    "roadSegments",
    "cameraManager",
    "displayTexts",
    "intersections",
    "roads",
    "lanes",
    "trafficLocomotions",
    "ground",
    "intersectManager",
    "playerCar",
    "avatarManager",
    "characterManager",
    "trafficManager",
    "parkedCarManager",
    "carManager",
    "triggerManager",
    "interiorRecord",
    "animatedIcons",
    "heaps",
    "soundMemory",
    "process",
};

bool IsObjectKind(const std::string& name)
{
    for (const char* kind : ObjectKinds)
        if (name == kind)
            return true;
    return false;
}

Matrix4 Identity()
{
    Matrix4 m {};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

} // namespace

// The source and state are held by reference and must outlive the builder; the arena is the one
// TheArena returns, not the builder's own.
Builder::Builder(const WorldSource& source, State& state) : source_(source), state_(state), arena_(TheArena())
{
}

void Builder::Build()
{
    // Checked before the first object is made, so a misspelled name stops the build at once.
    for (const auto& [name, value] : source_.root.items())
        if (!IsObjectKind(name))
            source_.Fail("/" + name, "unknown object kind");
    Fields top(source_, "", "world");
    // Comes first because the steps after it look up cars and entities by id.
    BuildEntities(top);
    BuildTraffic(top);
    if (auto player = top.Object("player", "character"))
        BuildCharacter(*player);
    BuildWorldScene(top.Object("worldScene", "world scene"));
    // Needs both the player and the scene's tree: the node index read with the character becomes a
    // pointer into the node array only now.
    PlaceInTree();
    BuildContextManager(top.Object("contextManager", "context manager"));
    BuildGuiSystem(top.Object("guiSystem", "GUI system"));
    BuildInputManager(top.Object("inputManager", "input manager"));
    BuildGameplay(top);
    BuildCarManagers(top);
    BuildAudio(top.Object("audio", "set of audio tables"));
    BuildSoundManager(top.Object("soundManager", "sound manager"));
    BuildCameraManager(top.Object("cameraManager", "camera manager"));
    BuildDisplayTexts(top);
    BuildSurroundings(top);
    BuildMemory(top);
    // The front end is always there; the file describes nothing of it.
    state_.FrontEndManager = BuildPlain(EmptyFields("front end manager"), "FrontEndManager");
    BuildGround(top);
    top.Finish();
}

Fields Builder::EmptyFields(const std::string& kind) const
{
    // Made on the first call and never freed, so Fields over it stay usable after this function
    // returns.
    static const WorldSource* empty = [] {
        auto* source = new WorldSource;
        source->file = "(defaults)";
        source->root = Json::object();
        return source;
    }();
    return Fields(*empty, "", kind);
}

void* Builder::Place(Fields& fields, uint32_t size)
{
    const std::optional<uint32_t> address = fields.Address("address");
    if (!address)
        return arena_.Allocate(size);
    // Reserve answers with an empty text when the range is granted, otherwise with the reason,
    // which becomes the failure message.
    const std::string refused = arena_.Reserve(*address, size);
    if (!refused.empty())
        fields.Fail("address", refused);
    return arena_.At(*address);
}

void** Builder::Table(Fields& fields, const char* defaultClass, std::initializer_list<SlotFunction> slots)
{
    // The file's "class" replaces the default given by the caller, but the caller's slot functions
    // are installed either way.
    const std::string name = fields.Text("class", defaultClass);
    const std::string decorated = DecorateClassName(name);
    if (decorated.empty())
        fields.Fail("class", "\"" + name + "\" is not a class name");
    return HostTable(decorated, slots);
}

NameKey Builder::Key(Fields& fields, const char* nameField)
{
    const std::string name = fields.Text(nameField, "");
    const std::optional<NameKey> key = fields.RawKey("key");
    // An empty name counts as no name, so a "name" of "" beside a raw "key" is accepted.
    if (!name.empty() && key)
        fields.Fail("key", std::string("a name key comes from \"") + nameField + "\" or from \"key\", not both");
    if (key)
        return KnownAs(fields, *key);
    // Reached only without a raw key. A named key already has its text, so "keyText" would have
    // nothing to describe.
    if (fields.Has("keyText"))
        fields.Fail("keyText", "a key's text comes with a raw \"key\"");
    if (name.empty())
        return NameKey {0, 0};
    fk::RememberName(name);
    return fk::KeyOf(name);
}

// A raw key that Lexicant knows under the text the file gives; without one nobody knows it.
NameKey Builder::KnownAs(Fields& fields, const NameKey& key)
{
    // Recorded under both halves of the key; without a text the key is returned with nothing
    // recorded.
    if (const std::optional<std::string> text = fields.NullableText("keyText"))
        state_.KeyTexts[{key.Low, key.High}] = *text;
    return key;
}

const char* Builder::CopyText(const std::string& text)
{
    // One byte more than the text for the terminating zero: "abc" takes 4. The copy lies in the
    // arena, so the pointer does not depend on the caller's string.
    auto* copy = static_cast<char*>(arena_.Allocate(static_cast<uint32_t>(text.size() + 1)));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// A transform given as four rows, or as a position and a heading about the vertical.
Matrix4 Builder::Transform(Fields& fields, const char* name)
{
    std::optional<Fields> transform = fields.Object(name, "transform");
    if (!transform)
        return Identity();
    Matrix4 m = Identity();
    if (transform->Has("rows")) {
        if (transform->Has("position") || transform->Has("heading"))
            transform->Fail("rows", "a transform is given by \"rows\" or by \"position\" and \"heading\", not both");
        m = transform->Rows("rows");
    } else {
        const Vector3 p = transform->Vector("position", {});
        // The heading is in radians. Row 1 stays (0, 1, 0), so the turn is about y, and the
        // position goes in row 3. A heading of 0 gives c = 1 and s = 0, no turn; a quarter turn
        // makes row 0 about (0, 0, -1) and row 2 about (1, 0, 0).
        const double heading = transform->Number("heading", 0.0f);
        const auto c = static_cast<float>(std::cos(heading));
        const auto s = static_cast<float>(std::sin(heading));
        m.m[0][0] = c;
        m.m[0][2] = -s;
        m.m[2][0] = s;
        m.m[2][2] = c;
        m.m[3][0] = p.x;
        m.m[3][1] = p.y;
        m.m[3][2] = p.z;
    }
    transform->Finish();
    return m;
}

// The pointer only tells a failure where in the file the id stands. The result may be any kind of
// object in the map, so a caller that needs a car must check cars_ itself.
void* Builder::Entity(const std::string& pointer, const std::string& id) const
{
    const auto found = entities_.find(id);
    if (found == entities_.end())
        source_.Fail(pointer, "no car or entity has the id \"" + id + "\"");
    return found->second;
}

void Builder::BuildEntities(Fields& top)
{
    // Cars and collision entities share one set of ids, so a car and an entity cannot have the
    // same one.
    auto remember = [&](Fields& fields, void* object) {
        const std::string id = fields.Text("id", "");
        if (id.empty())
            return;
        if (entities_.count(id))
            fields.Fail("id", "another car or entity has the id \"" + id + "\"");
        entities_[id] = object;
    };
    for (Fields& fields : top.Objects("cars", "car")) {
        auto* car = Make<HostCar>(fields, "Vehicle");
        BuildCar(fields, *car);
        // The fallback bounding box is the single point where the car stands, taken from row 3 of
        // its transform, so BuildCar has to run first.
        const Vector3 at {car->Transform.m[3][0], car->Transform.m[3][1], car->Transform.m[3][2]};
        ReadBoundingBox(fields, car, {at, at});
        cars_.insert(car);
        remember(fields, car);
        fields.Finish();
    }
    for (Fields& fields : top.Objects("entities", "collision entity")) {
        auto* entity = Make<HostCollisionEntity>(fields, "CollisionEntity");
        entity->Key = Key(fields);
        ReadBoundingBox(fields, entity, {});
        remember(fields, entity);
        fields.Finish();
    }
}

// The name text and the name key are fields of their own: the key is made from the name text
// unless "keyName" or "key" gives it.
void Builder::BuildCar(Fields& fields, HostCar& car)
{
    const std::string name = fields.Text("name", "");
    // Copied even when empty, so a car's name is an empty string and not a null pointer.
    car.Name = CopyText(name);
    // With "keyName" or "key" present the name text plays no part in the key. This lets a car have
    // both a "name" and a raw "key", which Key would refuse if it read "name" here.
    car.Key = fields.Has("keyName") || fields.Has("key") ? Key(fields, "keyName") : Key(fields);
    car.Transform = Transform(fields, "transform");
    BuildCarJoints(fields, car);
}

// For objects of which only the class matters: nothing but the virtual table is set. Absent fields
// give null, so a caller that always needs the object passes EmptyFields.
void* Builder::BuildPlain(std::optional<Fields> fields, const char* defaultClass)
{
    if (!fields)
        return nullptr;
    struct HostPlainObject {
        void** VirtualTable; // 0x00
        uint32_t Unknown04[3];
    };
    auto* object = Make<HostPlainObject>(*fields, defaultClass);
    fields->Finish();
    return object;
}

} // namespace world
