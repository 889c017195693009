// The entity label pages (dyna phys, static phys, road segments): labels at the centres of the
// entities' boxes, fading with distance, and the road segment outlines of message 33.
#include <string>
#include <vector>
#include "modules/probe_messages.h"
#include "support/testbed_fixture.h"

namespace {

using Ops = std::vector<std::string>;

// The calls from the label set-up on: it begins with the frame's second SetViewWindow.
std::vector<fk::DrawCall> LabelCalls(const std::vector<fk::DrawCall>& calls)
{
    std::vector<fk::DrawCall> labels;
    int windows = 0;
    for (const fk::DrawCall& call : calls) {
        windows += call.op == "SetViewWindow";
        if (windows >= 2)
            labels.push_back(call);
    }
    return labels;
}

struct LabelCase {
    const char* name;
    const char* keys;
    const wchar_t* header;
    std::vector<std::wstring> texts;
    std::vector<double> textColours;
    std::vector<double> rectangleColours;
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class EntityPages : public TestbedTest {
protected:
    void Open(const char* keys)
    {
        Load({"Peerglass"});
        StartAndBuild();
        Press(keys);
    }
};

class EntityLabels : public EntityPages, public testing::WithParamInterface<LabelCase> { };

TEST_P(EntityLabels, EveryListedEntityNearTheCameraIsLabelledAtItsBoxCentre)
{
    const LabelCase& c = GetParam();
    LoadWorld("entity_labels.json");
    Open(c.keys);
    EXPECT_EQ(FrameText(), c.header);
    std::vector<std::wstring> texts;
    std::vector<double> textColours, rectangleColours;
    int vertex = 0;
    for (const fk::DrawCall& call : LabelCalls(fk::DrawCalls())) {
        if (call.op == "DrawText")
            texts.push_back(call.text);
        if (call.op == "SetColour")
            textColours.push_back(call.args.at(0));
        if (call.op == "AddVertex" && vertex++ % 4 == 0)
            rectangleColours.push_back(call.args.at(3));
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(textColours, c.textColours);
    EXPECT_EQ(rectangleColours, c.rectangleColours);
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
}

// The crate's box centre is 50 units ahead: three quarters of the alphas. The far crate, 90
// units away, gets no label.
INSTANTIATE_TEST_SUITE_P(Pages, EntityLabels,
    testing::Values(LabelCase {"DynaPhys", "RRRRRRRR", L"Debug mode: dyna phys (15/22)\n", {L"crate_03", L"barrel_01"},
                        {0xBFFFFFFF, 0xFFFFFFFF}, {0x5F000000, 0x7F000000}},
        LabelCase {"StaticPhys", "RRRRRRR", L"Debug mode: static phys (16/22)\n", {L"lamp_post_07"}, {0xFFFFFFFF},
            {0x7F000000}},
        LabelCase {"RoadSegments", "RRRR", L"Debug mode: road segments (19/22)\n",
            {L"main_street_1 (Main Street)", L"null (null)"}, {0xFFFFFFFF, 0xFFFFFFFF}, {0x7F000000, 0x7F000000}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// A list's used count, not its capacity, says how many of its entries are entities: the list
// holds two near entities, of which it uses one.
TEST_F(EntityPages, OnlyTheListsUsedEntriesAreLabelled)
{
    fk::LoadWorldText(R"({"entities": [
            {"id": "crate", "name": "crate_03", "box": {"min": [0, 0, 20], "max": [0, 0, 20]}},
            {"id": "barrel", "name": "barrel_01", "box": {"min": [1, 0, 20], "max": [1, 0, 20]}}],
        "gameplayManager": {},
        "worldScene": {"tree": {"nodes": [{"lists": [[0, 0], [0, 0], [0, 0], [1, 2], [0, 0], [0, 0], [0, 0], [0, 0],
                                                    [0, 0], [0, 0]],
                                           "entities": {"dynaPhysEntities": ["crate", "barrel"]}}]},
                       "mainView": {"camera": {"position": [0, 0, 0], "target": [0, 0, 1]}}}})",
        "used");
    Open("RRRRRRRR");
    std::vector<std::wstring> texts;
    for (const fk::DrawCall& call : LabelCalls(FrameCalls()))
        if (call.op == "DrawText")
            texts.push_back(call.text);
    EXPECT_EQ(texts, std::vector<std::wstring> {L"crate_03"});
}

// Another module's entity page whose count and entity slots are plain functions at slots 7 and
// 8 of its table: the labels are those of the dyna phys page.
TEST_F(EntityPages, APageOfAnotherModuleWithItsOwnSlotsSevenAndEightIsLabelled)
{
    LoadWorld("entity_labels.json");
    Load({"Peerglass", "PageKitProbe"});
    launcher().SendTo("PageKitProbe", ProbeEntitiesMessage, nullptr);
    StartAndBuild();
    Press("R");
    EXPECT_EQ(FrameText(), L"Debug mode: probe entities (23/23)\n");
    std::vector<std::wstring> texts;
    for (const fk::DrawCall& call : LabelCalls(fk::DrawCalls()))
        if (call.op == "DrawText")
            texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::wstring> {L"crate_03", L"barrel_01"}));
}

TEST_F(EntityPages, TheLabelIsCentredOnTheProjectedBoxCentre)
{
    LoadWorld("entity_labels.json");
    Open("RRRRRRRR");
    double x = 0, y = 0;
    int vertices = 0;
    for (const fk::DrawCall& call : LabelCalls(FrameCalls())) {
        if (call.op != "AddVertex" || vertices >= 4)
            continue;
        x += call.args.at(0) / 4;
        y += call.args.at(1) / 4;
        ++vertices;
    }
    ASSERT_EQ(vertices, 4);
    EXPECT_NEAR(x, 640.0, 0.01);
    EXPECT_NEAR(y, 360.0, 0.01);
}

// The entity labels' world seen by a camera of this field of view and aspect, looking past the
// crate so that its label is off the screen's centre.
std::string CameraWorld(const char* fov, const char* aspect)
{
    return std::string(
               R"({"entities": [{"id": "crate", "name": "crate_03", "box": {"min": [1, 1, 20], "max": [1, 1, 20]}}],
        "gameplayManager": {},
        "worldScene": {"tree": {"nodes": [{"entities": {"dynaPhysEntities": ["crate"]}}]},
                       "mainView": {"camera": {"position": [0, 0, 0], "target": [0, 0, 1], "fov": )")
        + fov + R"(, "aspect": )" + aspect + "}}}}";
}

// The centre of the first label's background, in pixels.
std::pair<double, double> FirstLabelCentre(const std::vector<fk::DrawCall>& calls)
{
    double x = 0, y = 0;
    int vertices = 0;
    for (const fk::DrawCall& call : LabelCalls(calls)) {
        if (call.op != "AddVertex" || vertices >= 4)
            continue;
        x += call.args.at(0) / 4;
        y += call.args.at(1) / 4;
        ++vertices;
    }
    return {x, y};
}

// A session that has drawn the label under one camera places it under the next as a session
// new to that camera does: the place follows the field of view and the aspect from frame to frame.
TEST_F(EntityPages, ALabelFollowsTheCamerasFieldOfViewAndAspect)
{
    const std::pair<const char*, const char*> cameras[] = {{"1.2", "1.7777778"}, {"0.8", "1.7777778"}, {"0.8", "1.25"}};
    std::vector<std::pair<double, double>> fresh;
    for (const auto& [fov, aspect] : cameras) {
        fk::LoadWorldText(CameraWorld(fov, aspect), "camera");
        Open("RRRRRRRR");
        fresh.push_back(FirstLabelCentre(FrameCalls()));
        launcher().Shutdown();
    }
    ASSERT_NE(fresh[0], fresh[1]);
    ASSERT_NE(fresh[1], fresh[2]);
    fk::LoadWorldText(CameraWorld(cameras[0].first, cameras[0].second), "camera");
    Open("RRRRRRRR");
    for (size_t i = 0; i < std::size(cameras); ++i) {
        fk::LoadWorldText(CameraWorld(cameras[i].first, cameras[i].second), "camera");
        EXPECT_EQ(FirstLabelCentre(FrameCalls()), fresh[i]) << "camera " << i;
    }
}

const Ops kLabelSetUp = {"SetViewWindow", "PushMatrixStack", "PushMatrixStack", "RenderContextSettingA",
    "SetPerspective", "RenderContextSettingB", "RenderContextSettingC", "DrawContextSettingA", "DrawContextSettingB",
    "PushLoadMatrix"};
const Ops kRestore = {"PopMatrix", "PopMatrixStack", "PopMatrixStack"};

struct NoLabelCase {
    const char* name;
    std::string world;
    bool setUp; // whether the label drawing is set up and restored
};

void PrintTo(const NoLabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoEntityLabels : public EntityPages, public testing::WithParamInterface<NoLabelCase> { };

TEST_P(NoEntityLabels, DrawNoLabel)
{
    fk::LoadWorldText(GetParam().world, GetParam().name);
    Open("RRRRRRRR");
    Ops ops;
    for (const fk::DrawCall& call : LabelCalls(FrameCalls()))
        ops.emplace_back(call.op);
    Ops expected;
    if (GetParam().setUp) {
        expected = kLabelSetUp;
        for (int pass = 0; pass < 2; ++pass) // the labels', then the overlay pass's
            expected.insert(expected.end(), kRestore.begin(), kRestore.end());
    }
    EXPECT_EQ(ops, expected);
    EXPECT_EQ(fk::OpenMatrixPushes(), 0);
}

const char* const kListedCrate
    = R"("entities": [{"id": "crate", "name": "crate", "box": {"min": [0, 0, 5], "max": [0, 0, 5]}}])";

INSTANTIATE_TEST_SUITE_P(Worlds, NoEntityLabels,
    testing::Values(NoLabelCase {"OutsideGameplay",
                        (std::string("{") + kListedCrate + R"(, "gameplayManager": {"inGameplay": false},
                     "worldScene": {"tree": {"nodes": [{"entities": {"dynaPhysEntities": ["crate"]}}]}}})"),
                        true},
        NoLabelCase {"NoNodes", R"({"gameplayManager": {}, "worldScene": {"tree": {"nodeCount": 0}}})", true},
        NoLabelCase {"NullNodeArray", std::string("{") + kListedCrate + R"(, "gameplayManager": {},
                     "worldScene": {"tree": {"nodeCount": 3, "nodes": null}}})",
            true},
        NoLabelCase {"NoSpatialTree", R"({"gameplayManager": {}, "worldScene": {"tree": null}})", false}),
    [](const testing::TestParamInfo<NoLabelCase>& info) { return info.param.name; });

struct Point {
    double x, y, z;
    bool operator==(const Point& o) const { return x == o.x && y == o.y && z == o.z; }
};

std::ostream& operator<<(std::ostream& os, const Point& p)
{
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

TEST_F(EntityPages, RoadSegmentsAreOutlinedInYellowWithAnArrowRegionByRegion)
{
    LoadWorld("entity_labels.json");
    Open("RRRR");
    fk::ClearDrawCalls();
    launcher().Send(33, nullptr);
    Ops ops;
    std::vector<std::vector<double>> streams;
    std::vector<double> colours;
    std::vector<Point> vertices;
    for (const fk::DrawCall& call : fk::DrawCalls()) {
        if (call.op == "SetVertexColour")
            colours.push_back(call.args.at(0));
        else if (call.op == "AddPosition")
            vertices.push_back({call.args.at(0), call.args.at(1), call.args.at(2)});
        else
            ops.emplace_back(call.op);
        if (call.op == "BeginPrimitives")
            streams.push_back(call.args);
    }
    EXPECT_EQ(ops,
        (Ops {"GetRenderState", "SetRenderState", "BeginPrimitives", "EndPrimitives", "BeginPrimitives",
            "EndPrimitives", "SetRenderState"}));
    // The host's render state, 7, is put back.
    EXPECT_EQ(fk::DrawCalls().at(0).args, std::vector<double> {7});
    EXPECT_EQ(fk::DrawCalls().at(1).args, std::vector<double> {1});
    EXPECT_EQ(fk::DrawCalls().back().args, std::vector<double> {7});
    const std::vector<double> stream = {0, 2, 0x2020, 14, 0};
    EXPECT_EQ(streams, (std::vector<std::vector<double>> {stream, stream}));
    EXPECT_EQ(colours, std::vector<double>(28, 0xFFFFFF00));
    const std::vector<Point> expected = {
        // The first region's segment.
        {0, 1, 30},
        {0, 1, 34},
        {0, 1, 34},
        {-2, 1, 34},
        {-2, 1, 34},
        {-2, 1, 30},
        {-2, 1, 30},
        {0, 1, 30},
        {-1, 1, 30},
        {-1, 1, 34},
        {0, 1, 32},
        {-1, 1, 34},
        {-2, 1, 32},
        {-1, 1, 34},
        // The second region's.
        {0, 0, 0},
        {0, 0, 10},
        {0, 0, 10},
        {4, 0, 10},
        {4, 0, 10},
        {4, 0, 0},
        {4, 0, 0},
        {0, 0, 0},
        {2, 0, 0},
        {2, 0, 10},
        {0, 0, 5},
        {2, 0, 10},
        {4, 0, 5},
        {2, 0, 10},
    };
    EXPECT_EQ(vertices, expected);
}

} // namespace
