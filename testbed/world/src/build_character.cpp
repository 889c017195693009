// The player character and what hangs off it: its scene nodes and transform block, the
// collision chain under its shadow, its contact joint, action-button handler and controller.
#include "builder.h"
#include "logged_slot.h"
#include "host_layouts.h"

namespace world {

namespace {

constexpr int MovementInputSlot = 4;

// Writes three floats in the order x, y, z, so the caller's buffer needs room for three.
void ZB_MEMBER MovementInput(HostController* controller, float* input)
{
    LogSlotCall(fk::VectorSlot, controller, MovementInputSlot);
    input[0] = controller->Movement.x;
    input[1] = controller->Movement.y;
    input[2] = controller->Movement.z;
}

// Next is an untyped pointer because the chain ends in a transform block, not in another node.
HostSceneNode* SceneNode(Arena& arena, void* next)
{
    auto* node = static_cast<HostSceneNode*>(arena.Allocate(sizeof(HostSceneNode)));
    node->VirtualTable = HostTable(DecorateClassName("SceneNode"));
    node->Next = next;
    return node;
}

} // namespace

// The entity is never left null: without an id a new plain collision entity is made. Being new, it
// is not in cars_, so StandsOnCar answers false for it; only the id of a car makes the chain lead
// to one.
void* Builder::BuildSimState(Fields& fields)
{
    auto* sim = Make<HostSimState>(fields, "SimState");
    sim->Type = fields.Word("type", 0);
    sim->PhysicsObject = BuildPlain(fields.Object("physicsObject", "physics object"), "PhysicsObject");
    const std::string id = fields.Text("entity", "");
    if (id.empty()) {
        auto* entity = static_cast<HostCollisionEntity*>(arena_.Allocate(sizeof(HostCollisionEntity)));
        entity->VirtualTable = HostTable(DecorateClassName("CollisionEntity"));
        sim->Entity = entity;
    } else {
        sim->Entity = Entity(fields.PointerOf("entity"), id);
    }
    fields.Finish();
    return sim;
}

void* Builder::BuildShadowVolume(Fields& fields)
{
    auto* volume = Make<HostCollisionVolume>(fields, "CollisionVolume");
    volume->ObjectReferenceIndex = fields.Signed("objectReferenceIndex", 0);
    std::optional<Fields> given = fields.Object("object", "collision object");
    // The collision object is made even when the file gives none, so every volume built here has
    // one. StandsOnCar relies on that and reads through Object without a null check. The sim state
    // stays optional.
    Fields objectFields = given ? *given : EmptyFields("collision object");
    auto* object = Make<HostCollisionObject>(objectFields, "CollisionObject");
    object->Key = Key(objectFields);
    if (std::optional<Fields> sim = objectFields.Object("simState", "sim state"))
        object->SimState = BuildSimState(*sim);
    objectFields.Finish();
    volume->Object = object;
    fields.Finish();
    return volume;
}

void Builder::BuildCharacter(Fields& fields)
{
    auto* character = Make<HostCharacter>(fields, "Character");
    character->Position = fields.Vector("position", {});
    character->ContactPosition = fields.Vector("contactPosition", {});
    character->StandingOnCar = fields.Byte("standingOnCar", 0);
    character->TargetRotation = fields.Number("targetRotation", 0.0f);
    character->MoveSpeed = fields.Vector("moveSpeed", {});
    character->WalkSpeed = fields.Number("walkSpeed", 0.0f);
    character->Sprinting = fields.Byte("sprinting", 0);

    // The transform is reached in three steps: the character points to the outer node, that to the
    // inner node, and that to this block. The inner call runs first and takes the block as its
    // next.
    auto* block = static_cast<HostTransformBlock*>(arena_.Allocate(sizeof(HostTransformBlock)));
    block->Transform = Transform(fields, "transform");
    character->SceneNode = SceneNode(arena_, SceneNode(arena_, block));

    if (std::optional<Fields> volume = fields.Object("shadowVolume", "collision volume"))
        character->ShadowVolume = BuildShadowVolume(*volume);
    if (std::optional<Fields> joint = fields.Object("contactJoint", "skeleton joint")) {
        auto* made = Make<HostSkeletonJoint>(*joint, "Joint");
        made->Position = joint->Vector("position", {});
        joint->Finish();
        character->ContactJoint = made;
    }
    character->ActionButton = BuildPlain(fields.Object("actionButton", "action-button handler"), "ActionButtonHandler");
    // Without a controller in the file the character's Controller is not set, and MovementInput is
    // never put into a table for it.
    if (std::optional<Fields> controller = fields.Object("controller", "controller")) {
        auto* made = Make<HostController>(
            *controller, "CharacterController", {{MovementInputSlot, reinterpret_cast<void*>(&MovementInput)}});
        made->Movement = controller->Vector("movement", {});
        controller->Finish();
        character->Controller = made;
    }

    // Values kept beside the host object, in state_.Characters under the character's address, not
    // in the character itself. The shadow position starts as the character's position, which must
    // have been read by now; a "shadow" object may override it, or only its up vector.
    CharacterExtras extras;
    extras.ShadowPosition = character->Position;
    if (std::optional<Fields> shadow = fields.Object("shadow", "shadow frame")) {
        extras.ShadowUp = shadow->Vector("up", extras.ShadowUp);
        extras.ShadowPosition = shadow->Vector("position", extras.ShadowPosition);
        shadow->Finish();
    }
    extras.WalkSpeed2 = fields.Number("walkSpeed2", 0.0f);
    // These helpers take their keys from the same fields, so they have to run before Finish.
    BuildCharacterActions(fields, *character);
    BuildCharacterJoints(fields, *character);
    ReadTreeNode(fields);
    // Any nonzero byte counts as standing on a car. The check waits until the shadow volume is
    // built, since it walks that chain. It works one way only: a chain that leads to a car is
    // accepted with standingOnCar at 0.
    if (character->StandingOnCar && !StandsOnCar(character))
        fields.Fail("standingOnCar", "a character on a car has a shadow volume whose sim state's entity is a car");
    fields.Finish();
    // The character is entered in state_ only after every check has passed.
    state_.PlayerCharacter = character;
    state_.Characters[character] = extras;
}

// The game keeps the chain from the shadow volume to the car set while the character
// stands on a car.
bool Builder::StandsOnCar(const void* character) const
{
    // Follows shadow volume, collision object, sim state and entity. A missing volume or sim state
    // means no car, and the last link has to be one of the objects in cars_.
    const auto* volume
        = static_cast<const HostCollisionVolume*>(static_cast<const HostCharacter*>(character)->ShadowVolume);
    if (!volume)
        return false;
    const auto* sim
        = static_cast<const HostSimState*>(static_cast<const HostCollisionObject*>(volume->Object)->SimState);
    return sim && cars_.count(sim->Entity);
}

} // namespace world
