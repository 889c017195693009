#pragma once
// The testbed's side of Forgekit: what the launcher and the tests use to drive and inspect it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "frame/forgekit.h"

namespace fk {

// What the launcher answers for Forgekit's launcher operations.
class LauncherServices {
public:
    virtual ~LauncherServices() = default;
    virtual void* GetSetting(const std::wstring& module, const std::wstring& setting) = 0;
    virtual bool IsHackLoaded(const std::wstring& name) = 0;
    virtual int Broadcast(int message, void* data) = 0;
    // The active mods' root paths, in mod order, for ForEachMod.
    virtual const std::vector<std::wstring>& ModRoots() = 0;
    // Whether the path is one of the active mods' roots, in a time that does not grow with
    // the number of mods.
    virtual bool IsModRoot(const std::wstring& path) = 0;
};

FK_API void SetLauncher(LauncherServices* services, void* launcherPointer);

// The editions by CurrentEdition's values. Address rows list them in another order: English,
// Demo, International, Best Seller Series.
enum class Edition { English = 1, International = 2, Demo = 3, BestSeller = 4 };
FK_API void SetEdition(Edition edition);
FK_API Edition GetEdition();

// Memory: live blocks, counted per module that allocated them.
FK_API size_t LiveBlocks();
FK_API size_t LiveBlocksOf(const std::string& module);
// Every block SupportNew and SupportNewArray have given since the process started.
FK_API uint64_t AllocatedBlocks();
// The region references the game's player-state handlers gave out and nobody has released.
FK_API size_t LiveRegionReferences();
// What a module's imports of the process memory query are to call instead; null where the
// modules reach the testbed's stand-in by symbol.
FK_API void* ProcessMemoryQuery();
FK_API size_t MismatchedFrees();
// Makes SupportNew and SupportNewArray give null while the filter answers true.
FK_API void SetAllocationFilter(std::function<bool(uint32_t size)> fails);
// The launcher says when modules come and go, so code addresses are attributed afresh.
FK_API void ModulesChanged();

// Every ordinal look-up a module made: the asking module's file, the file of the module asked,
// the ordinal. Kept across unloads.
struct OrdinalLookUp {
    std::string caller;
    std::string module;
    unsigned ordinal;
};
FK_API const std::vector<OrdinalLookUp>& OrdinalLookUps();
FK_API void ClearOrdinalLookUps();
// What a module's imports of GetProcAddress are to call instead, to note its ordinal look-ups;
// null where the testbed's loader answers them itself (linux-i386).
FK_API void* OrdinalLookUpQuery();

// Reporters, one per module, found by the module's file name ("Peerglass.zorb").
struct ReporterState {
    HackReporter* object = nullptr;
    std::string module;
    std::string product;
    int first = 0;
    int second = 0;
    bool failed = false;
    bool destroyed = false;
    std::vector<std::string> failures;
};
FK_API ReporterState* FindReporter(const std::string& module);

// The host image: the game's code and data region at its real addresses.
constexpr uint32_t HostImageBase = 0x400000;
constexpr uint32_t HostImageEnd = 0x700000;
FK_API bool HostImageMapped();
FK_API void ResetHostImage();

// Patches in installation order.
enum class PatchKind { Value, Nop, Return, Jump };
struct PatchRecord {
    CHackHack* object;
    void* owner;
    PatchKind kind;
    uint32_t site;
    uint32_t length;
    std::string module; // the module that installed it
};
FK_API std::vector<PatchRecord> Patches();
FK_API const char* PatchKindName(PatchKind kind);
// Undoes every patch of the owner: original bytes back, each object destroyed through slot 0.
FK_API void UndoPatches(void* owner);
// Patches given to the destructor of another class than their own, which left them in place.
FK_API size_t MismatchedPatchDestructions();

// The host object store, looked up by name key.
FK_API NameKey KeyOf(std::string_view name);
FK_API void StoreObject(const std::string& name, void* object);
// An entry of the name whose second word is null: it leads to no object at all.
FK_API void StoreEntryWithoutObject(const std::string& name);
FK_API void ClearStore();
FK_API const char* NameOfKey(const NameKey& key);
FK_API void RememberName(std::string_view name);

// Road names, answered by Waylore.
FK_API void NameRoad(const void* road, const std::string& name);
FK_API const char* RoadName(const void* road);
// Road segment names, answered by Waylore; the world forgets both kinds when it is cleared.
FK_API void NameSegment(const void* segment, const std::string& name);
FK_API const char* SegmentName(const void* segment);
FK_API void ForgetRoadNames();
// How many road names Waylore was asked for since the last clear.
FK_API size_t RoadNameLookups();
FK_API void ClearRoadNameLookups();

// Calls of GameplayManager, IntersectManager and IntersectQuery that found the direction flag
// set, which the calling convention wants clear, since the process started.
FK_API size_t CallsWithDirectionFlagSet();
// The same calls that found the stack pointer off a 16-byte boundary at their call, since the
// process started; always 0 on win32, whose calling convention asks for 4 bytes only.
FK_API size_t CallsWithMisalignedStack();

// How many ground queries the intersect manager answered since the process started.
FK_API size_t IntersectQueries();
// The position pointer the last ground query was given, as it was given.
FK_API const Vector3* LastIntersectPosition();

// The records of what the modules ask of the game and its objects, GameCalls and
// CameraTargetCalls, hold one frame's calls: the launcher empties them as each frame begins, as
// a frame's draw calls are read after it, so a session of any length holds one frame's worth.
FK_API void BeginFrameRecords();

// Mod files: every OpenModFile request in order, with its arguments and whether a file opened.
struct ModFileRequest {
    std::wstring path;
    std::vector<int> arguments;
    bool opened;
};
FK_API std::vector<ModFileRequest> ModFileRequests();
FK_API void ClearModFileRequests();
// Files opened and not yet closed.
FK_API size_t OpenModFileCount();

} // namespace fk
