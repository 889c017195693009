// The game's managers: contexts, GUI layers, input and cursor, gameplay with its level
// records, and the entity deletion record.
#include <algorithm>
#include "builder.h"
#include "forgekit/game.h"
#include "host_layouts.h"

namespace world {

namespace {

const char* const LayerFields[5] = {"bootUp", "backEnd", "frontEnd", "minigame", "inGame"};
// The default when a layer names no screen, and the only negative index the check in
// BuildGuiSystem lets through.
constexpr int32_t NoScreen = -1;

} // namespace

// With no "contexts" key one plain context is made, so the default current index of 0 has
// something to name. A list that is given but empty makes none, and then even index 0 is refused,
// because 0 >= 0.
void Builder::BuildContextManager(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("context manager");
    // The object's size depends on how many contexts it holds, so it is assembled from Table and
    // Place with a computed size instead of going through Make, which is told only the type.
    void** table = Table(fields, "ContextManager");
    std::vector<Fields> contexts = fields.Objects("contexts", "context");
    const bool defaultContext = !fields.Has("contexts");
    const size_t count = defaultContext ? 1 : contexts.size();
    // The part before Contexts plus 4 bytes a pointer: three contexts add 12 bytes. The minimum of
    // one keeps room for an entry even when the list is empty.
    const uint32_t size
        = static_cast<uint32_t>(offsetof(HostContextManager, Contexts) + std::max<size_t>(count, 1) * 4);
    auto* manager = static_cast<HostContextManager*>(Place(fields, size));
    manager->VirtualTable = table;
    manager->Current = fields.Word("current", 0);
    // The index is unsigned, so one comparison covers the range: with two contexts, 0 and 1 pass
    // and 2 fails.
    if (manager->Current >= count)
        fields.Fail("current", "the game's current context is one of \"contexts\"");
    if (defaultContext) {
        Fields none = EmptyFields("context");
        manager->Contexts[0] = BuildPlain(none, "Context");
    }
    for (size_t i = 0; i < contexts.size(); ++i)
        manager->Contexts[i] = BuildPlain(contexts[i], "Context");
    fields.Finish();
    state_.ContextManager = manager;
}

// A layer's position in LayerFields is also its index in Layers, so "minigame" fills Layers[3].
// Reordering the names would move layers in the host object. A layer the file leaves out is
// skipped and its pointer is not written.
void Builder::BuildGuiSystem(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("GUI system");
    auto* gui = Make<HostGuiSystem>(fields, "GuiSystem");
    for (int i = 0; i < 5; ++i) {
        std::optional<Fields> layer = fields.Object(LayerFields[i], "GUI layer");
        if (!layer)
            continue;
        auto* made = Make<HostGuiLayer>(*layer, "GuiLayer");
        std::vector<Fields> screens = layer->Objects("screens", "screen");
        // Checked before the loop below, which writes Screens by index with no bound of its own.
        if (screens.size() > GuiLayerScreens)
            layer->Fail("screens", "a GUI layer holds at most " + std::to_string(GuiLayerScreens) + " screens");
        for (size_t s = 0; s < screens.size(); ++s)
            made->Screens[s] = BuildPlain(screens[s], "GuiScreen");
        // With three screens, -1, 0, 1 and 2 pass while -2 and 3 fail; with no screens only -1
        // passes. Testing for below zero as well as for the size matters because the index is
        // signed.
        const auto screenIndex = [&](const char* name) {
            const int32_t index = layer->Signed(name, NoScreen);
            if (index != NoScreen && (index < 0 || index >= static_cast<int32_t>(screens.size())))
                layer->Fail(name, "a screen index is -1 or names one of \"screens\"");
            return index;
        };
        made->Screen = screenIndex("screen");
        made->Screen2 = screenIndex("screen2");
        made->State = layer->Word("state", 0);
        layer->Finish();
        gui->Layers[i] = made;
    }
    fields.Finish();
    state_.GuiSystem = gui;
}

// The cursor is built from empty fields when the file gives none, so the input manager's Cursor
// pointer is set either way.
void Builder::BuildInputManager(std::optional<Fields> given)
{
    Fields fields = given ? *given : EmptyFields("input manager");
    auto* input = Make<HostInputManager>(fields, "InputManager");
    input->InputMode = fields.Signed("inputMode", 0);
    std::optional<Fields> givenCursor = fields.Object("cursor", "cursor");
    Fields cursorFields = givenCursor ? *givenCursor : EmptyFields("cursor");
    auto* cursor = static_cast<HostCursor*>(Place(cursorFields, sizeof(HostCursor)));
    // The position lies in an allocation of its own that the cursor points to, so it must exist
    // before the next line writes through it. Position2, by contrast, lies inside the cursor.
    cursor->Position = static_cast<HostCursorPosition*>(arena_.Allocate(sizeof(HostCursorPosition)));
    cursor->Position->Position = cursorFields.Vector("position", {});
    cursor->Flags = cursorFields.Word("flags", 0);
    const std::vector<int32_t> position2 = cursorFields.WholeNumbers("position2", 2, {0, 0});
    cursor->Position2[0] = position2[0];
    cursor->Position2[1] = position2[1];
    cursor->Disabled = cursorFields.Byte("disabled", 0);
    cursor->Enabled = cursorFields.Byte("enabled", 0);
    cursorFields.Finish();
    input->Cursor = cursor;
    fields.Finish();
    state_.InputManager = input;
}

// Three independent parts. The manager and the deletion record are made only if the file gives
// them, and otherwise their state_ pointers are left alone; the level records are made in every
// case.
void Builder::BuildGameplay(Fields& top)
{
    if (std::optional<Fields> fields = top.Object("gameplayManager", "gameplay manager")) {
        auto* gameplay = Make<HostGameplayManager>(*fields, "GameplayManager",
            {{fk::GameplaySetLevelSlot, reinterpret_cast<void*>(&fk::GameplaySetLevel)},
                {fk::GameplaySetMissionSlot, reinterpret_cast<void*>(&fk::GameplaySetMission)}});
        gameplay->Level = fields->Word("level", 0);
        // A level is being played while the gameplay manager is there, unless the file says not.
        state_.InGameplay = fields->FlagWord("inGameplay", 1);
        // Cars and missions are read from the manager's own fields, so both calls come before
        // Finish.
        BuildGameplayCars(*fields, *gameplay);
        BuildMissions(*fields, *gameplay);
        fields->Finish();
        state_.GameplayManager = gameplay;
    }
    std::vector<Fields> levels = top.Objects("levels", "level record");
    // The array never has fewer than StoryLevelCount records, so an index below that count stays
    // inside it even if the file lists fewer levels. A longer list extends the array.
    const size_t count = std::max<size_t>(levels.size(), fk::StoryLevelCount);
    auto* records
        = static_cast<HostLevelRecord*>(arena_.Allocate(static_cast<uint32_t>(count * sizeof(HostLevelRecord))));
    for (size_t i = 0; i < levels.size(); ++i) {
        records[i].CompletedWaspCameras = levels[i].Word("completedWaspCameras", 0);
        levels[i].Finish();
    }
    state_.LevelRecords = records;
    if (std::optional<Fields> fields = top.Object("entityDeletion", "entity deletion record")) {
        auto* record = static_cast<HostEntityDeletionRecord*>(Place(*fields, sizeof(HostEntityDeletionRecord)));
        record->Capacity = fields->Word("capacity", 0);
        record->Deleted = fields->Word("deleted", 0);
        fields->Finish();
        state_.EntityDeletionRecord = record;
    }
}

} // namespace world
