#pragma once
// Every Forgekit operation the modules use, under its own name. Ordinals: forgekit_table.h.
#include <stddef.h>
#include <stdint.h>
#include "frame/callconv.h"

struct HackReporter {
    uint32_t ForgekitPart[4]; // 0x00 Forgekit's own fields
    char DisplayName[64];     // 0x10
    void* Launcher;           // 0x50
};

struct NameKey {
    uint32_t Low;
    uint32_t High;
};

struct Matrix4 {
    float m[4][4];
};

struct Vector3 {
    float x, y, z;
};

// A patch object as Forgekit lays it out; 24 bytes, the first word its virtual table.
struct CHackHack {
    void** VirtualTable; // 0x00
    void* Owner;         // 0x04
    uint32_t Site;       // 0x08
    uint32_t Length;     // 0x0C
    void* Saved;         // 0x10 Forgekit's copy of the original bytes
    uint32_t Kind;       // 0x14
};
static_assert(sizeof(CHackHack) == 24);

// The Forgekit side of a temporary shader: the module only passes its address around.
struct TempShader {
    void* Shader;
    uint32_t Reserved[3];
};

extern "C" {
FK_API void* SupportNew(uint32_t size);
FK_API void SupportDelete(void* block);
FK_API void* SupportNewArray(uint32_t size);
FK_API void SupportDeleteArray(void* block);

FK_API void ZB_MEMBER HackReporterConstruct(HackReporter* reporter, const char* product, int a, int b);
FK_API void ZB_MEMBER HackReporterDestruct(HackReporter* reporter);
FK_API bool ZB_MEMBER ReporterFailed(HackReporter* reporter);
FK_API int ZB_MEMBER ReportFailure(HackReporter* reporter, const char* message);
FK_API extern unsigned char LauncherData[];

FK_API void* GetSetting(const wchar_t* module, const wchar_t* setting);
FK_API int IsHackLoaded(const wchar_t* name);
FK_API int BroadcastMessage(int message, void* data, int always1);
FK_API uint32_t EditionAddress(uint32_t english, uint32_t demo, uint32_t international, uint32_t bestSeller);
FK_API extern int CurrentEdition;

FK_API void ZB_MEMBER CHackHackConstruct(CHackHack* patch, void* owner, uint32_t site, uint32_t size);
FK_API void ZB_MEMBER CHackHackDestruct(CHackHack* patch);
FK_API void ZB_MEMBER CHackJumpHackConstruct(
    CHackHack* patch, void* owner, uint32_t site, uint32_t target, uint32_t length);
FK_API void ZB_MEMBER CHackJumpHackDestruct(CHackHack* patch);
FK_API void ZB_MEMBER CHackNOPHackConstruct(CHackHack* patch, void* owner, uint32_t site, uint32_t length, int zero);
FK_API void ZB_MEMBER CHackNOPHackDestruct(CHackHack* patch);
FK_API void ZB_MEMBER CHackReturnHackConstruct(CHackHack* patch, void* owner, uint32_t site, int three, int zero);
FK_API void ZB_MEMBER CHackReturnHackDestruct(CHackHack* patch);
FK_API bool UnprotectMemory(uint32_t address, uint32_t size, uint32_t* oldProtection);
FK_API bool RestoreMemoryProtection(uint32_t address, uint32_t size, uint32_t oldProtection);

FK_API void ZB_MEMBER MakeNameKey(NameKey* key, const char* name);
FK_API void** FindStoreEntry(const NameKey* key);
FK_API void* AsFont(void* object);
// A wide copy of the text through SupportNewArray, or null when it cannot be allocated.
FK_API wchar_t* WidenText(const char* text);

FK_API void* GetRenderContext();
FK_API void** CurrentDrawContext();
FK_API void* GetDisplay();
FK_API uint32_t DisplayWidth(void* display);
FK_API uint32_t DisplayHeight(void* display);
FK_API void SetViewWindow(void* ctx, float x0, float y0, float x1, float y1);
FK_API void PushMatrixStack(void* ctx, int stack);
FK_API void PopMatrixStack(void* ctx, int stack);
FK_API void SetPerspective(void* ctx, float nearPlane, float farPlane, float fov, float aspect);
FK_API void RenderContextSettingA(void* ctx, int value);
FK_API void RenderContextSettingB(void* ctx, int value);
FK_API void RenderContextSettingC(void* ctx, int value);
FK_API void DrawContextSettingA(void* dctx, int value);
FK_API void DrawContextSettingB(void* dctx, int value);
FK_API void PushLoadMatrix(void* dctx, int stack, const Matrix4* matrix);
FK_API void PushMultMatrix(void* ctx, int stack, const Matrix4* matrix);
FK_API void PopMatrix(void* ctx, int stack);
FK_API Matrix4* FillTranslation(Matrix4* out, float x, float y, float z);
FK_API Matrix4* FillScale(Matrix4* out, float x, float y, float z);
FK_API Matrix4* MultiplyMatrix(Matrix4* out, const Matrix4* a, const Matrix4* b);
FK_API Matrix4* FillPerspective(Matrix4* out, float fovY, float aspect, float nearPlane, float farPlane);
FK_API Matrix4* ZB_MEMBER InvertMatrix(Matrix4* out, const Matrix4* in, int zero);
FK_API const Matrix4* ZB_MEMBER CameraTransform(void* camera);
FK_API int GetRenderState(void* ctx);
FK_API void SetRenderState(void* ctx, int value);
FK_API void BeginTempShader(TempShader* holder);
FK_API void EndTempShader(TempShader* holder);
FK_API void SetShaderInt(void* shader, uint32_t tag, int value);
FK_API void* BeginPrimitives(void* ctx, void* shader, int type, uint32_t format, int count, int zero);
FK_API void AddVertex(void* stream, float x, float y, float z, uint32_t colour, float u, float v);
FK_API void SetVertexColour(void* stream, uint32_t colour, int zero);
FK_API void AddPosition(void* stream, float x, float y, float z);
FK_API void EndPrimitives(void* ctx, void* stream);
FK_API void* WorldScene();
// Fills min X, Y, Z then max X, Y, Z of the entity's bounding box.
FK_API void ZB_MEMBER EntityBoundingBox(void* entity, float* box);

// The game's objects; null where the game has none at the moment.
FK_API void* PlayerCharacter();
FK_API void* ContextManager();
FK_API void* GuiSystem();
FK_API void* InputManager();
FK_API void* GameplayManager();
FK_API void* LevelRecords();
FK_API void* EntityDeletionRecord();
// The host's run-time type cast: the object as the target type, or null.
FK_API void* DynamicCast(void* object, int zero1, const void* sourceType, const void* targetType, int zero2);
FK_API const void* RectTriggerVolumeType(int zero);
FK_API const void* TriggerVolumeTypeOf(const void* rectType);
FK_API void CharacterShadowFrame(void* character, Vector3* up, Vector3* position);
FK_API float ZB_MEMBER CharacterWalkSpeed2(void* character);

// The cars' managers and the player's car, while a level is played.
FK_API void* AvatarManager();
FK_API void* CharacterManager();
FK_API void* ParkedCarManager();
FK_API void* TrafficManager();
FK_API void* CarManager();
FK_API void* TriggerManager();
FK_API void* PlayerCar();

// Skeletons and poses: a character's pose driver names them, and brings the pose up to date.
FK_API void* CharacterAnimation(void* holder);
FK_API void* ZB_MEMBER PoseSkeleton(void* driver);
FK_API void* ZB_MEMBER PoseJoints(void* driver);
FK_API void ZB_MEMBER SkeletonApply(void* skeleton, void* value);
FK_API void ZB_MEMBER PoseDriverUpdate(void* driver);

// What a module asks the game's managers to do to start a level.
FK_API void* FrontEndManager();
FK_API void LeaveFrontEnd(void* frontEnd);
FK_API void ResetInput(void* input, int first, int second);
FK_API void SwitchContext(void* contextManager, int context);

// Mods: ForEachMod calls the function with each active mod's root path before it returns; an
// answer of false ends the walk.
// Mod files are opened through the mod file system (the object ModFileSystem holds) and read
// through the open file's virtual operation ModFile::Read(buffer, element size, count).
using ModCallback = bool (*)(const wchar_t* root);
FK_API void ForEachMod(ModCallback callback, int zero1, int zero2);
FK_API extern void* ModFileSystem;
FK_API void* ZB_MEMBER OpenModFile(void* fileSystem, const wchar_t* path, int a, int b, int c, int d, int e, int f);
FK_API bool ModFileSize(void* file, uint32_t* length);
FK_API void CloseModFile(void* file);
constexpr int ModFileReadSlot = 1;

// The music sampling rate that modules share with each other.
FK_API extern int32_t SharedMusicSamplingRate;

FK_API void* SoundManager();

// Cameras and the game's display texts.
FK_API void* CameraManager();
// The game's wide display text for a narrow key, or null; the game keeps the text.
FK_API const wchar_t* LocalizedText(const char* key);

// The character's AI and actions. The action types are the host's type descriptors of its
// action classes, each asked with 0; ActionSourceType gives the static type of the actions a
// sequencer holds, for casting (DynamicCast) to the type given.
FK_API uint32_t ZB_MEMBER AIStateNumber(void* stateMachine);
FK_API const void* ActionSourceType(const void* targetType);
FK_API const void* AnimationActionType(int zero);
FK_API const void* LoopAnimationActionType(int zero);
FK_API const void* CarDoorActionType(int zero);
FK_API const void* ButtonActionType(int zero);
FK_API const void* WalkToActionType(int zero);
FK_API const void* TurnActionType(int zero);
FK_API const void* WaitActionType(int zero);
FK_API const void* JumpActionType(int zero);
FK_API const void* DelayActionType(int zero);

// The game's ground queries: IntersectQuery(manager, position, found, normal, hit) sets the
// found flag, fills the normal and the hit point when found, and returns the surface type.
FK_API void* IntersectManager();
FK_API uint32_t ZB_MEMBER IntersectQuery(
    void* manager, const Vector3* position, uint8_t* found, Vector3* normal, Vector3* hit);
// The world scene's surroundings: whether a level is being played (low byte), the record of
// the current and loaded interior, and the address of the count of animated icons in use.
FK_API uint32_t InGameplay();
FK_API void* InteriorRecord();
FK_API uint32_t* AnimatedIconCount();

// A music player's current region: the handler at byte 32 of the entry for the player's state
// (36-byte entries) fills a temporary region reference, which ReleaseRegionReference releases.
struct RegionReference {
    uint32_t Unknown00[2];
    uint32_t Holder; // 0x08 address of the word holding the block's address
    uint32_t Region; // 0x0C bit offset of the region; 0xFFFFFFFF: none
};
static_assert(offsetof(RegionReference, Holder) == 0x08);
static_assert(offsetof(RegionReference, Region) == 0x0C);
using PlayerStateHandler = RegionReference* (*)(RegionReference* result, void* player);
constexpr uint32_t PlayerStateHandlerEntrySize = 36;
constexpr uint32_t PlayerStateRegionHandler = 32;
FK_API const void* PlayerStateHandlers();
FK_API void ZB_MEMBER ReleaseRegionReference(RegionReference* reference);

// The game's memory heaps (31 pointers, each may be null), their names (21 narrow texts, each
// may be null), and the address of the word holding the sound memory owner.
FK_API void* const* HostHeaps();
FK_API const char* const* HostHeapNames();
FK_API void** SoundMemoryOwner();
}
