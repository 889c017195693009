/*
 * Walks the nodes of the scene's spatial tree and draws a label on the entities that a derived
 * page picks out. The page supplies the count, entity and label through its virtual slots, while
 * this class handles the walk, the placement and the fade. Without a scene, its tree, a main view
 * and a level in play, only the base page is drawn.
 */
#include "entities.h"
#include "frame/host.h"
#include "gameplay.h"
#include "core/host_objects.h"
#include "core/label_fade.h"
#include "core/name_keys.h"
#include "core/screen_label.h"

namespace {

const void* Pointer(const void* object, uint32_t offset)
{
    return host::Read<const void*>(object, offset);
}

Vector3 BoxCentre(void* entity)
{
    // Two opposite corners, x, y, z of one and then of the other, so corners at x 2 and x 6 give a
    // centre at x 4.
    float box[6];
    EntityBoundingBox(entity, box);
    return {(box[0] + box[3]) / 2.0f, (box[1] + box[4]) / 2.0f, (box[2] + box[5]) / 2.0f};
}

} // namespace

void CDebugModeEntities::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
}

void CDebugModeEntities::DrawWithFont(float aspect, void* font)
{
    CDebugMode::DrawWithFont(aspect, font);
    const void* scene = WorldScene();
    if (!scene || !Pointer(scene, world_scene::SpatialTree) || !Pointer(scene, world_scene::MainView))
        return;
    ScreenLabel labels(font, LabelKind::World);
    if (!LevelPlayed())
        return;
    const void* tree = Pointer(scene, world_scene::SpatialTree);
    const auto* nodes = static_cast<const unsigned char*>(Pointer(tree, spatial_tree::Nodes));
    const auto count = host::Read<uint32_t>(tree, spatial_tree::NodeCount);
    // A null node array ends the loop before its first pass, whatever the count says.
    for (uint32_t n = 0; nodes && n < count; ++n) {
        // The node pointer counts bytes, so the index is scaled by the node size by hand.
        const void* block = nodes + n * tree_node::Size + tree_node::EntityLists;
        const uint32_t entities = GetEntityCount(block);
        for (uint32_t j = 0; j < entities; ++j) {
            void* entity = GetEntity(block, j);
            const Vector3 centre = BoxCentre(entity);
            const std::optional<float> opacity = DistanceOpacity(CameraDistance(labels.CameraWorld(), centre));
            // The label is only drawn, so an entity too far away is not named at all.
            if (opacity)
                labels.Draw(centre, GetEntityLabel(entity).c_str(), FadedLabelColours(*opacity));
        }
    }
}

// A key Lexicant knows no name for gives an empty label rather than a null text.
std::wstring CDebugModeEntities::KeyLabel(const void* entity)
{
    return KeyNameText(reinterpret_cast<const NameKey*>(static_cast<const unsigned char*>(entity) + entity::Key));
}
