// The world scene: its loaded regions and the main view with its camera.
#include <cmath>
#include "builder.h"
#include "forgekit/render.h"
#include "host_layouts.h"

namespace world {

namespace {

constexpr float DefaultFieldOfView = 1.5707964f;
constexpr float DefaultAspect = 16.0f / 9.0f;
constexpr float DefaultNear = 0.1f;
constexpr float DefaultFar = 1000.0f;

// Doubles keep rounding small through the chain of products and roots; values narrow to float only
// when LookAt stores them in the matrices.
struct Direction {
    double x, y, z;
};

// The order of the arguments sets the sign: y (0, 1, 0) crossed with z (0, 0, 1) gives x (1, 0,
// 0), and swapping them gives -x.
Direction Cross(const Direction& a, const Direction& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const Direction& d)
{
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Divides by the length without testing it, so callers rule out a zero length first, as LookAt
// does for both vectors it normalizes.
Direction Normal(const Direction& d)
{
    const double length = Length(d);
    return {d.x / length, d.y / length, d.z / length};
}

// The camera's world transform looks along its Z row; the view matrix is its inverse.
void LookAt(HostCamera& camera, const Vector3& position, const Vector3& target, const Vector3& up, Fields& fields)
{
    const Direction forward {target.x - position.x, target.y - position.y, target.z - position.z};
    if (Length(forward) == 0.0)
        fields.Fail("target", "the camera looks at the point it stands on");
    const Direction z = Normal(forward);
    // Up need not be perpendicular to the view; it only fixes the plane. If it is parallel to z,
    // the cross product is zero and no side direction exists.
    const Direction side = Cross({up.x, up.y, up.z}, z);
    if (Length(side) == 0.0)
        fields.Fail("up", "the up direction is the viewing direction");
    const Direction x = Normal(side);
    // z and x are already unit length and perpendicular, so y needs no normalizing. It replaces
    // the given up direction with one square to the view.
    const Direction y = Cross(z, x);
    const Direction rows[3] = {x, y, z};
    camera.World = Matrix4 {};
    camera.View = Matrix4 {};
    for (int r = 0; r < 3; ++r) {
        // Axes go into the rows of World and the columns of View: the inverse of a pure rotation
        // is its transpose.
        const double axis[3] = {rows[r].x, rows[r].y, rows[r].z};
        for (int c = 0; c < 3; ++c) {
            camera.World.m[r][c] = static_cast<float>(axis[c]);
            camera.View.m[c][r] = static_cast<float>(axis[c]);
        }
        // The inverse's translation is the negated position measured along each axis. With
        // unrotated axes, a camera at (0, 2, -5) gets (0, -2, 5), which brings its own position to
        // the origin.
        camera.View.m[3][r] = static_cast<float>(-(position.x * axis[0] + position.y * axis[1] + position.z * axis[2]));
    }
    camera.World.m[3][0] = position.x;
    camera.World.m[3][1] = position.y;
    camera.World.m[3][2] = position.z;
    camera.World.m[3][3] = 1.0f;
    camera.View.m[3][3] = 1.0f;
}

} // namespace

// Both the view and its camera are made from defaults when the file leaves them out, so a caller
// gets a complete view.
void* Builder::BuildMainView(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("main view");
    auto* view = Make<HostMainView>(fields, "View");
    const std::vector<float> window = fields.Numbers("window", 4, {0.0f, 0.0f, 1.0f, 1.0f});
    for (int i = 0; i < 4; ++i)
        view->Window[i] = window[i];
    std::optional<Fields> givenCamera = fields.Object("camera", "camera");
    Fields cameraFields = givenCamera ? *givenCamera : EmptyFields("camera");
    auto* camera = Make<HostCamera>(cameraFields, "Camera");
    camera->FieldOfView = cameraFields.Number("fov", DefaultFieldOfView);
    camera->Aspect = cameraFields.Number("aspect", DefaultAspect);
    camera->NearPlane = cameraFields.Number("near", DefaultNear);
    camera->FarPlane = cameraFields.Number("far", DefaultFar);
    const Vector3 position = cameraFields.Vector("position", {});
    // The default target lies one unit along +Z from the position, so a camera given only a
    // position still has a viewing direction. With the default up, a target straight above or
    // below is refused by LookAt.
    const Vector3 target = cameraFields.Vector("target", {position.x, position.y, position.z + 1.0f});
    const Vector3 up = cameraFields.Vector("up", {0.0f, 1.0f, 0.0f});
    LookAt(*camera, position, target, up, cameraFields);
    cameraFields.Finish();
    view->Camera = camera;
    fields.Finish();
    // World-space drawing goes through this camera.
    fk::Camera main {camera->View,
        fk::CameraProjection(camera->FieldOfView, camera->Aspect, camera->NearPlane, camera->FarPlane),
        {view->Window[0], view->Window[1], view->Window[2], view->Window[3]}};
    // The projection and window are copied from the finished view, so this must come after LookAt
    // has filled View. With a null "mainView" this function is not called and no main camera is
    // set here.
    fk::SetMainCamera(main);
    return view;
}

void Builder::BuildWorldScene(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("world scene");
    auto* scene = Make<HostWorldScene>(fields, "WorldScene");
    std::vector<Fields> regions = fields.Objects("regions", "loaded region");
    scene->RegionCount = static_cast<uint32_t>(regions.size());
    scene->Regions = static_cast<void**>(arena_.Allocate(static_cast<uint32_t>(regions.size() * sizeof(void*))));
    for (size_t r = 0; r < regions.size(); ++r) {
        Fields& region = regions[r];
        auto* made = static_cast<HostLoadedRegion*>(Place(region, sizeof(HostLoadedRegion)));
        made->Key = Key(region);
        // An entry may be null; it still counts and keeps its place as a null pointer, so the
        // indexes match the file's list.
        const auto entities = region.NullableTexts("entities");
        made->EntityCount = static_cast<uint32_t>(entities.size());
        made->Entities = static_cast<void**>(arena_.Allocate(static_cast<uint32_t>(entities.size() * sizeof(void*))));
        for (size_t e = 0; e < entities.size(); ++e)
            made->Entities[e] = entities[e].second ? Entity(entities[e].first, *entities[e].second) : nullptr;
        BuildRegionRoadSegments(region, *made);
        region.Finish();
        scene->Regions[r] = made;
    }
    // The main view given as null is a null pointer: the game has none before a level shows.
    if (!fields.IsNull("mainView"))
        scene->MainView = BuildMainView(fields.Object("mainView", "main view"));
    // Must run while RegionCount is still the full number of regions, since that is the default
    // capacity. Five regions with a "regionCount" of 3 give capacity 5 and count 3; the other
    // order would give capacity 3.
    BuildRegionLoading(fields, *scene);
    // Lowers only the count. The pointers past it stay in Regions, and a count above the number of
    // regions given is refused.
    scene->RegionCount = UsedCount(fields, "regionCount", regions.size());
    BuildSpatialTree(fields, *scene);
    fields.Finish();
    state_.WorldScene = scene;
}

} // namespace world
