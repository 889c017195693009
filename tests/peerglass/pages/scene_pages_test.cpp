// The Tree, Root tree node and animated icons, and Regions pages, each text written out in full.
#include "support/testbed_fixture.h"

namespace {

// The tests share one path: a world is put in place, Page loads Peerglass, starts it, presses the
// keys that select a page and returns the text of one frame. The whole string is compared, so a
// line that is added, missing or out of order fails the test, and so does a changed space.
class ScenePages : public TestbedTest {
protected:
    // The page reached by the keys, in a session of Peerglass alone.
    std::wstring Page(const char* keys)
    {
        // The world must be loaded before this call, because the frame is read straight after the
        // keys and nothing here loads a world.
        Load({"Peerglass"});
        StartAndBuild();
        Press(keys);
        return FrameText();
    }
    void World(const std::string& text) { fk::LoadWorldText(text, "scene world"); }
};

// One T moves one entry forward from the off entry, so three presses show 3/22.
constexpr const char* Tree = "TTT";
constexpr const char* Regions = "TTTT";
// R moves backwards from the off entry, wrapping to the last page: the first press gives 22/22 and
// the sixth 17/22. Adding a page to the list changes both the number and the total in the headers.
constexpr const char* RootTreeNode = "RRRRRR";

// The ten count and capacity pairs all differ, so two swapped lists would show. The fence list's
// 0/0 shows that a list without capacity still gets its line.
TEST_F(ScenePages, TreeShowsNodeFiveOfFortyWithItsLists)
{
    LoadWorld("scene_node_5_of_40.json");
    EXPECT_EQ(Page(Tree),
        L"Debug mode: tree (3/22)\n"
        L"Tree node: 5/40\n"
        L"Tree node child count: 2\n"
        L"Tree node static entity list count: 12/64\n"
        L"Tree node static phys entity list count: 0/32\n"
        L"Tree node intersect entity list count: 3/16\n"
        L"Tree node dyna phys entity list count: 7/128\n"
        L"Tree node fence entity list count: 0/0\n"
        L"Tree node anim coll list count: 1/8\n"
        L"Tree node anim entity list count: 2/8\n"
        L"Tree node unknown list count: 0/4\n"
        L"Tree node road segment entity list count: 25/100\n"
        L"Tree node path segment entity list count: 4/50\n");
}

// The player exists but lies in no node, so "null" takes the place of the index while the node
// count of 3 is still written. The list lines need a node and are left out.
TEST_F(ScenePages, TreeOutsideTheTreeShowsNullAndNothingMore)
{
    World(R"({"player": {}, "worldScene": {"tree": {"nodeCount": 3}}})");
    EXPECT_EQ(Page(Tree), L"Debug mode: tree (3/22)\nTree node: null/3\n");
}

// No world is loaded here, so there is no player, and even the "Tree node" line is missing.
TEST_F(ScenePages, TreeWithoutAPlayerShowsItsHeaderOnly)
{
    EXPECT_EQ(Page(Tree), L"Debug mode: tree (3/22)\n");
}

// Counts run from 1 to 10 and capacities double from 4 to 2048, so a list read from its
// neighbour's place gives a wrong pair. The same world gives 12/64 for the static list of node 5
// and 1/4 for that of the root.
TEST_F(ScenePages, RootTreeNodeInGameplayShowsTheRootListsAndTheIcons)
{
    LoadWorld("scene_node_5_of_40.json");
    EXPECT_EQ(Page(RootTreeNode),
        L"Debug mode: root tree node and animated icons (17/22)\n"
        L"Root tree node static entity list count: 1/4\n"
        L"Root tree node static phys entity list count: 2/8\n"
        L"Root tree node intersect entity list count: 3/16\n"
        L"Root tree node dyna phys entity list count: 4/32\n"
        L"Root tree node fence entity list count: 5/64\n"
        L"Root tree node anim coll list count: 6/128\n"
        L"Root tree node anim entity list count: 7/256\n"
        L"Root tree node unknown list count: 8/512\n"
        L"Root tree node road segment entity list count: 9/1024\n"
        L"Root tree node path segment entity list count: 10/2048\n"
        L"Animated icons: 37/100\n");
}

// The world has no gameplay manager. The icon count does not depend on it and is written even when
// full.
TEST_F(ScenePages, RootTreeNodeWithoutGameplayShowsOnlyTheIcons)
{
    World(R"({"animatedIcons": {"count": 100}})");
    EXPECT_EQ(Page(RootTreeNode),
        L"Debug mode: root tree node and animated icons (17/22)\n"
        L"Animated icons: 100/100\n");
}

// A node count of 1 is not enough: with a null array there is no root to read. The world gives no
// icons either, hence 0/100.
TEST_F(ScenePages, RootTreeNodeOfATreeWithoutItsNodeArrayShowsOnlyTheIcons)
{
    World(R"({"gameplayManager": {}, "worldScene": {"tree": {"nodeCount": 1, "nodes": null}}})");
    EXPECT_EQ(Page(RootTreeNode),
        L"Debug mode: root tree node and animated icons (17/22)\n"
        L"Animated icons: 0/100\n");
}

// Here the manager exists and its inGameplay value alone says no; the result must match that of a
// missing manager.
TEST_F(ScenePages, RootTreeNodeOutsideGameplayShowsOnlyTheIcons)
{
    World(R"({"gameplayManager": {"inGameplay": false}, "animatedIcons": {"count": 100}})");
    EXPECT_EQ(Page(RootTreeNode),
        L"Debug mode: root tree node and animated icons (17/22)\n"
        L"Animated icons: 100/100\n");
}

// Region 2 has no name to show but keeps its index and its place in the count of 5, and its line
// ends in a space after the colon.
TEST_F(ScenePages, RegionsMarksOnlyTheRegionBeingLoadedAndLeavesKeyZeroOut)
{
    LoadWorld("scene_node_5_of_40.json");
    EXPECT_EQ(Page(Regions),
        L"Debug mode: regions (4/22)\n"
        L"Current interior: town_hall\n"
        L"Loaded region list count: 5/16\n"
        L"Loaded region 0: suburbs_block_1\n"
        L"Loaded region 1: suburbs_block_2\n"
        L"Loaded region 2: \n"
        L"Loaded region 3: harbour_docks (loading)\n"
        L"Loaded region 4: harbour_piers\n");
}

// loadingRegion points at index 1, harbour_docks, yet with loadingState 1 that line gets no
// "(loading)". The current interior is written before the loaded one, although the world text
// gives them the other way round.
TEST_F(ScenePages, RegionsWithAnotherLoadingStateMarksNone)
{
    World(R"({"worldScene": {"regions": [{"name": "old_town"}, {"name": "harbour_docks"}],
                              "loadingRegion": 1, "loadingState": 1},
              "interiorRecord": {"loaded": {"name": "museum"}, "current": {"name": "library"}}})");
    EXPECT_EQ(Page(Regions),
        L"Debug mode: regions (4/22)\n"
        L"Current interior: library\n"
        L"Loaded interior: museum\n"
        L"Loaded region list count: 2/2\n"
        L"Loaded region 0: old_town\n"
        L"Loaded region 1: harbour_docks\n");
}

// Unlike the Tree page, this page still writes its count line, as 0/0, when no world was loaded.
TEST_F(ScenePages, RegionsOfAnEmptySceneShowTheCountOnly)
{
    EXPECT_EQ(Page(Regions), L"Debug mode: regions (4/22)\nLoaded region list count: 0/0\n");
}

} // namespace
