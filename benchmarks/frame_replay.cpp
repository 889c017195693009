#include "frame_replay.h"
#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>
#include "forgekit/testbed.h"
#include "frame/host.h"

namespace {

using Call = CFrameReplay::Call;
using Maker = CFrameReplay::Maker;

// The numbers host::CallSlot takes to choose a font's function. The result and argument types are
// given at the point of use, so a number and its signature must be changed together.
constexpr int FontSizeSlot = 3;
constexpr int FontMetricFiveSlot = 5;
constexpr int FontMetricSixSlot = 6;
constexpr int FontTextHeightSlot = 7;
constexpr int FontTextWidthSlot = 8;
constexpr int FontDrawTextSlot = 9;
constexpr int FontSetColourSlot = 13;

// Reads the stored word back as signed: a recorded -1 is held as 0xFFFFFFFF and comes out as -1
// again. As with the other readers of numbers, i must be below Numbers.
int Int(const Call& call, size_t i)
{
    return static_cast<int>(call.words[i]);
}

uint32_t Word(const Call& call, size_t i)
{
    return call.words[i];
}

float Float(const Call& call, size_t i)
{
    return call.floats[i];
}

// The log's pointers are held as const, while many of the operations take a plain pointer, so the
// const is taken off here.
void* Pointer(const Call& call, size_t i)
{
    return const_cast<void*>(call.pointers[i]);
}

NameKey Key(const Call& call)
{
    return {Word(call, 0), Word(call, 1)};
}

// Reads sixteen numbers row by row, so number first + 6 lands in m[1][2]. The array must hold at
// least first + 16 numbers.
Matrix4 MatrixAt(const double* values, size_t first)
{
    Matrix4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = static_cast<float>(values[first + static_cast<size_t>(i)]);
    return m;
}

// The drawing operations by the name the record gives them, each made from its recorded arguments.
const std::map<std::string_view, Maker>& DrawingMakers()
{
    static const std::map<std::string_view, Maker> makers = {
        {"SetViewWindow",
            [](CFrameReplay& r, const Call& c) {
                SetViewWindow(r.renderContext, Float(c, 0), Float(c, 1), Float(c, 2), Float(c, 3));
            }},
        {"PushMatrixStack", [](CFrameReplay& r, const Call& c) { PushMatrixStack(r.renderContext, Int(c, 0)); }},
        {"PopMatrixStack", [](CFrameReplay& r, const Call& c) { PopMatrixStack(r.renderContext, Int(c, 0)); }},
        {"SetPerspective",
            [](CFrameReplay& r, const Call& c) {
                SetPerspective(r.renderContext, Float(c, 0), Float(c, 1), Float(c, 2), Float(c, 3));
            }},
        {"RenderContextSettingA",
            [](CFrameReplay& r, const Call& c) { RenderContextSettingA(r.renderContext, Int(c, 0)); }},
        {"RenderContextSettingB",
            [](CFrameReplay& r, const Call& c) { RenderContextSettingB(r.renderContext, Int(c, 0)); }},
        {"RenderContextSettingC",
            [](CFrameReplay& r, const Call& c) { RenderContextSettingC(r.renderContext, Int(c, 0)); }},
        {"DrawContextSettingA", [](CFrameReplay& r, const Call& c) { DrawContextSettingA(r.drawContext, Int(c, 0)); }},
        {"DrawContextSettingB", [](CFrameReplay& r, const Call& c) { DrawContextSettingB(r.drawContext, Int(c, 0)); }},
        {"PushLoadMatrix", [](CFrameReplay&, const Call& c) { PushLoadMatrix(c.context, Int(c, 0), &c.matrices[0]); }},
        {"PushMultMatrix", [](CFrameReplay&, const Call& c) { PushMultMatrix(c.context, Int(c, 0), &c.matrices[0]); }},
        {"PopMatrix", [](CFrameReplay&, const Call& c) { PopMatrix(c.context, Int(c, 0)); }},
        // The record holds the state read, which is not an argument.
        {"GetRenderState", [](CFrameReplay& r, const Call&) { GetRenderState(r.renderContext); }},
        {"SetRenderState", [](CFrameReplay& r, const Call& c) { SetRenderState(r.renderContext, Int(c, 0)); }},
        {"BeginTempShader", [](CFrameReplay& r, const Call&) { BeginTempShader(&r.shader); }},
        {"EndTempShader", [](CFrameReplay& r, const Call&) { EndTempShader(&r.shader); }},
        {"SetShaderInt", [](CFrameReplay& r, const Call& c) { SetShaderInt(r.shader.Shader, Word(c, 0), Int(c, 1)); }},
        {"BeginPrimitives",
            [](CFrameReplay& r, const Call& c) {
                r.stream = BeginPrimitives(r.renderContext, Word(c, 0) != 0 ? r.shader.Shader : nullptr, Int(c, 1),
                    Word(c, 2), Int(c, 3), Int(c, 4));
            }},
        {"AddVertex",
            [](CFrameReplay& r, const Call& c) {
                AddVertex(r.stream, Float(c, 0), Float(c, 1), Float(c, 2), Word(c, 3), Float(c, 4), Float(c, 5));
            }},
        {"SetVertexColour", [](CFrameReplay& r, const Call& c) { SetVertexColour(r.stream, Word(c, 0), Int(c, 1)); }},
        {"AddPosition",
            [](CFrameReplay& r, const Call& c) { AddPosition(r.stream, Float(c, 0), Float(c, 1), Float(c, 2)); }},
        {"EndPrimitives", [](CFrameReplay& r, const Call&) { EndPrimitives(r.renderContext, r.stream); }},
        {"DrawText",
            [](CFrameReplay&, const Call& c) {
                host::CallSlot<void>(c.font, FontDrawTextSlot, c.text.c_str(), Int(c, 1));
            }},
        {"SetColour",
            [](CFrameReplay&, const Call& c) { host::CallSlot<void>(c.font, FontSetColourSlot, Word(c, 0)); }},
    };
    return makers;
}

// The other host calls by the name the log gives them.
const std::map<std::string_view, Maker>& HostMakers()
{
    static const std::map<std::string_view, Maker> makers = {
        {"DynamicCast",
            [](CFrameReplay&, const Call& c) { DynamicCast(Pointer(c, 0), 0, c.pointers[1], c.pointers[2], 0); }},
        {"RectTriggerVolumeType", [](CFrameReplay&, const Call& c) { RectTriggerVolumeType(Int(c, 0)); }},
        {"TriggerVolumeTypeOf", [](CFrameReplay&, const Call& c) { TriggerVolumeTypeOf(c.pointers[0]); }},
        {"AIStateNumber", [](CFrameReplay&, const Call& c) { AIStateNumber(Pointer(c, 0)); }},
        {"ActionSourceType", [](CFrameReplay&, const Call& c) { ActionSourceType(c.pointers[0]); }},
        {"AnimationActionType", [](CFrameReplay&, const Call& c) { AnimationActionType(Int(c, 0)); }},
        {"LoopAnimationActionType", [](CFrameReplay&, const Call& c) { LoopAnimationActionType(Int(c, 0)); }},
        {"CarDoorActionType", [](CFrameReplay&, const Call& c) { CarDoorActionType(Int(c, 0)); }},
        {"ButtonActionType", [](CFrameReplay&, const Call& c) { ButtonActionType(Int(c, 0)); }},
        {"WalkToActionType", [](CFrameReplay&, const Call& c) { WalkToActionType(Int(c, 0)); }},
        {"TurnActionType", [](CFrameReplay&, const Call& c) { TurnActionType(Int(c, 0)); }},
        {"WaitActionType", [](CFrameReplay&, const Call& c) { WaitActionType(Int(c, 0)); }},
        {"JumpActionType", [](CFrameReplay&, const Call& c) { JumpActionType(Int(c, 0)); }},
        {"DelayActionType", [](CFrameReplay&, const Call& c) { DelayActionType(Int(c, 0)); }},
        {"GetRenderContext", [](CFrameReplay&, const Call&) { GetRenderContext(); }},
        {"CurrentDrawContext", [](CFrameReplay&, const Call&) { CurrentDrawContext(); }},
        {"GetDisplay", [](CFrameReplay&, const Call&) { GetDisplay(); }},
        {"DisplayWidth", [](CFrameReplay&, const Call& c) { DisplayWidth(Pointer(c, 0)); }},
        {"DisplayHeight", [](CFrameReplay&, const Call& c) { DisplayHeight(Pointer(c, 0)); }},
        {"FillTranslation",
            [](CFrameReplay& r, const Call& c) { FillTranslation(&r.out, Float(c, 0), Float(c, 1), Float(c, 2)); }},
        {"FillScale", [](CFrameReplay& r, const Call& c) { FillScale(&r.out, Float(c, 0), Float(c, 1), Float(c, 2)); }},
        {"FillPerspective",
            [](CFrameReplay& r, const Call& c) {
                FillPerspective(&r.out, Float(c, 0), Float(c, 1), Float(c, 2), Float(c, 3));
            }},
        {"MultiplyMatrix",
            [](CFrameReplay& r, const Call& c) { MultiplyMatrix(&r.out, &c.matrices[0], &c.matrices[1]); }},
        {"InvertMatrix", [](CFrameReplay& r, const Call& c) { InvertMatrix(&r.out, &c.matrices[0], Int(c, 0)); }},
        {"CameraTransform", [](CFrameReplay&, const Call& c) { CameraTransform(Pointer(c, 0)); }},
        {"CharacterAnimation", [](CFrameReplay&, const Call& c) { CharacterAnimation(Pointer(c, 0)); }},
        {"PoseSkeleton", [](CFrameReplay&, const Call& c) { PoseSkeleton(Pointer(c, 0)); }},
        {"PoseJoints", [](CFrameReplay&, const Call& c) { PoseJoints(Pointer(c, 0)); }},
        {"SkeletonApply", [](CFrameReplay&, const Call& c) { SkeletonApply(Pointer(c, 0), Pointer(c, 1)); }},
        {"PoseDriverUpdate", [](CFrameReplay&, const Call& c) { PoseDriverUpdate(Pointer(c, 0)); }},
        {"FontSize", [](CFrameReplay&, const Call& c) { host::CallSlot<float>(Pointer(c, 0), FontSizeSlot); }},
        {"FontMetricFive",
            [](CFrameReplay&, const Call& c) { host::CallSlot<float>(Pointer(c, 0), FontMetricFiveSlot); }},
        {"FontMetricSix",
            [](CFrameReplay&, const Call& c) { host::CallSlot<float>(Pointer(c, 0), FontMetricSixSlot); }},
        {"FontTextHeight",
            [](CFrameReplay&, const Call& c) {
                host::CallSlot<float>(Pointer(c, 0), FontTextHeightSlot, c.text.c_str());
            }},
        {"FontTextWidth",
            [](CFrameReplay&, const Call& c) {
                host::CallSlot<float>(Pointer(c, 0), FontTextWidthSlot, c.text.c_str());
            }},
        {"AsFont", [](CFrameReplay&, const Call& c) { AsFont(Pointer(c, 0)); }},
        {"NameOfKey", [](CFrameReplay&, const Call& c) { fk::NameOfKey(Key(c)); }},
        {"FindStoreEntry",
            [](CFrameReplay&, const Call& c) {
                const NameKey key = Key(c);
                FindStoreEntry(&key);
            }},
        // The world's and its managers' accessors.
        {"PlayerCharacter", [](CFrameReplay&, const Call&) { PlayerCharacter(); }},
        {"WorldScene", [](CFrameReplay&, const Call&) { WorldScene(); }},
        {"ContextManager", [](CFrameReplay&, const Call&) { ContextManager(); }},
        {"GuiSystem", [](CFrameReplay&, const Call&) { GuiSystem(); }},
        {"InputManager", [](CFrameReplay&, const Call&) { InputManager(); }},
        {"GameplayManager", [](CFrameReplay&, const Call&) { GameplayManager(); }},
        {"SoundManager", [](CFrameReplay&, const Call&) { SoundManager(); }},
        {"LevelRecords", [](CFrameReplay&, const Call&) { LevelRecords(); }},
        {"EntityDeletionRecord", [](CFrameReplay&, const Call&) { EntityDeletionRecord(); }},
        {"AvatarManager", [](CFrameReplay&, const Call&) { AvatarManager(); }},
        {"CharacterManager", [](CFrameReplay&, const Call&) { CharacterManager(); }},
        {"ParkedCarManager", [](CFrameReplay&, const Call&) { ParkedCarManager(); }},
        {"TrafficManager", [](CFrameReplay&, const Call&) { TrafficManager(); }},
        {"CarManager", [](CFrameReplay&, const Call&) { CarManager(); }},
        {"TriggerManager", [](CFrameReplay&, const Call&) { TriggerManager(); }},
        {"PlayerCar", [](CFrameReplay&, const Call&) { PlayerCar(); }},
        {"InGameplay", [](CFrameReplay&, const Call&) { InGameplay(); }},
        {"InteriorRecord", [](CFrameReplay&, const Call&) { InteriorRecord(); }},
        {"AnimatedIconCount", [](CFrameReplay&, const Call&) { AnimatedIconCount(); }},
        {"HostHeaps", [](CFrameReplay&, const Call&) { HostHeaps(); }},
        {"HostHeapNames", [](CFrameReplay&, const Call&) { HostHeapNames(); }},
        {"SoundMemoryOwner", [](CFrameReplay&, const Call&) { SoundMemoryOwner(); }},
        {"IntersectManager", [](CFrameReplay&, const Call&) { IntersectManager(); }},
        {"EntityBoundingBox", [](CFrameReplay& r, const Call& c) { EntityBoundingBox(Pointer(c, 0), r.box); }},
        {"CharacterShadowFrame",
            [](CFrameReplay& r, const Call& c) { CharacterShadowFrame(Pointer(c, 0), &r.vectors[0], &r.vectors[1]); }},
        {"CharacterWalkSpeed2", [](CFrameReplay&, const Call& c) { CharacterWalkSpeed2(Pointer(c, 0)); }},
        {"IntersectQuery",
            [](CFrameReplay& r, const Call& c) {
                r.vectors[0] = {Float(c, 0), Float(c, 1), Float(c, 2)};
                IntersectQuery(Pointer(c, 0), &r.vectors[0], &r.found, &r.vectors[1], &r.vectors[1]);
            }},
        // The virtual slots of the world's objects, by the kind of their arguments.
        {fk::WordSlot, [](CFrameReplay&, const Call& c) { host::CallSlot<uint32_t>(Pointer(c, 0), Int(c, 0)); }},
        {fk::VectorSlot,
            [](CFrameReplay& r, const Call& c) { host::CallSlot<void>(Pointer(c, 0), Int(c, 0), &r.vectors[0]); }},
        {fk::TwoVectorsSlot,
            [](CFrameReplay& r, const Call& c) {
                host::CallSlot<void>(Pointer(c, 0), Int(c, 0), &r.vectors[0], &r.vectors[1]);
            }},
        {fk::FourWordsSlot,
            [](CFrameReplay& r, const Call& c) {
                host::CallSlot<void>(
                    Pointer(c, 0), Int(c, 0), &r.answers[0], &r.answers[1], &r.answers[2], &r.answers[3]);
            }},
        {fk::ThreeWordsAndNumberSlot,
            [](CFrameReplay& r, const Call& c) {
                host::CallSlot<void>(Pointer(c, 0), Int(c, 0), &r.answers[0], &r.answers[1], &r.answers[2], Int(c, 1));
            }},
        // The launcher's bracket around each module's handling of a drawing message.
        {"BeginDrawingMessage", [](CFrameReplay&, const Call&) { fk::BeginDrawingMessage(); }},
        {"EndDrawingMessage", [](CFrameReplay&, const Call& c) { fk::EndDrawingMessage(c.narrow, Int(c, 0)); }},
        // The blocks, each made into its place and freed from it.
        {"WidenText", [](CFrameReplay& r, const Call& c) { r.blocks[c.block] = WidenText(c.narrow.c_str()); }},
        {"SupportNew", [](CFrameReplay& r, const Call& c) { r.blocks[c.block] = SupportNew(Word(c, 0)); }},
        {"SupportNewArray", [](CFrameReplay& r, const Call& c) { r.blocks[c.block] = SupportNewArray(Word(c, 0)); }},
        {"SupportDelete", [](CFrameReplay& r, const Call& c) { SupportDelete(r.blocks[c.block]); }},
        {"SupportDeleteArray", [](CFrameReplay& r, const Call& c) { SupportDeleteArray(r.blocks[c.block]); }},
    };
    return makers;
}

// The constructor is what calls this, so an operation without a maker throws there, with its name
// in the message, and not halfway through a run.
Maker Find(const std::map<std::string_view, Maker>& makers, std::string_view op)
{
    const auto found = makers.find(op);
    if (found == makers.end())
        throw std::runtime_error("no replay of " + std::string(op));
    return found->second;
}

// Tells the operations whose first pointer is a font. "FontTextWidth" matches; "AsFont" does not,
// as it begins with "AsFo". A name shorter than four letters is simply compared whole.
bool IsFontOp(std::string_view op)
{
    return op.substr(0, 4) == "Font";
}

} // namespace

CFrameReplay::CFrameReplay(const std::vector<fk::DrawCall>& drawCalls, const std::vector<fk::HostCall>& hostCalls)
{
    renderContext = GetRenderContext();
    drawContext = *CurrentDrawContext();
    for (const fk::HostCall& call : hostCalls)
        if (IsFontOp(call.op) && std::find(fonts_.begin(), fonts_.end(), call.pointers[0]) == fonts_.end())
            fonts_.push_back(const_cast<void*>(call.pointers[0]));
    blocks.push_back(nullptr); // place 0: a null block, freed as the frame freed it
    auto host = hostCalls.begin();
    for (size_t i = 0; i <= drawCalls.size(); ++i) {
        for (; host != hostCalls.end() && host->drawCallsBefore <= i; ++host)
            AddHostCall(*host);
        if (i < drawCalls.size())
            AddDrawCall(drawCalls[i], drawCalls, i);
    }
    for (const auto& [address, kept] : liveBlocks_)
        keptBlocks_.push_back(kept);
}

void CFrameReplay::Run()
{
    for (const Call& call : calls_)
        call.make(*this, call);
    for (const KeptBlock& kept : keptBlocks_)
        (kept.array ? SupportDeleteArray : SupportDelete)(blocks[kept.place]);
}

// A number as the word an integer argument passed: a negative one keeps its bits. A number no
// integer argument could have been (a coordinate) has no word.
static uint32_t WordOf(double number)
{
    // Written as a negated test so that NaN, for which both comparisons are false, also gives 0.
    if (!(number > -2147483649.0 && number < 4294967296.0))
        return 0;
    // The step through a signed 64-bit integer is needed because converting a negative double
    // straight to an unsigned type is undefined. So -1.0 becomes -1 and then 0xFFFFFFFF, while
    // 4294967295.0 keeps its value. A fraction is cut off.
    return static_cast<uint32_t>(static_cast<int64_t>(number));
}

// The first numbers of a call, held both ways.
CFrameReplay::Call& CFrameReplay::Add(Maker make, const double* numbers, size_t count)
{
    // The reference returned is good only until the next Add, which may move the list's elements;
    // callers finish filling the call before adding another.
    Call& made = calls_.emplace_back();
    made.make = make;
    // Numbers past the sixth are left out here; the matrix operations, which have more, take
    // theirs through MatrixAt. Places without a number stay 0.
    for (size_t i = 0; i < std::min(count, Numbers); ++i) {
        made.floats[i] = static_cast<float>(numbers[i]);
        made.words[i] = WordOf(numbers[i]);
    }
    return made;
}

// A font's drawing calls are made on the frame's font of the size they were drawn at; a colour
// is set on the font of the text drawn next.
void CFrameReplay::AddDrawCall(const fk::DrawCall& call, const std::vector<fk::DrawCall>& drawCalls, size_t index)
{
    if (call.op == "Error")
        return;
    Call& made = Add(Find(DrawingMakers(), call.op), call.args.begin(), call.args.size());
    made.text = call.text;
    made.context = call.context == "render" ? renderContext : call.context == "draw" ? drawContext : &otherContext;
    if (call.op == "PushLoadMatrix" || call.op == "PushMultMatrix")
        made.matrices.push_back(MatrixAt(call.args.begin(), 1));
    if (call.op == "DrawText")
        made.font = FontOfSize(call.args[2]);
    if (call.op == "SetColour") {
        const auto text = std::find_if(drawCalls.begin() + static_cast<std::ptrdiff_t>(index), drawCalls.end(),
            [](const fk::DrawCall& later) { return later.op == "DrawText"; });
        if (text == drawCalls.end())
            throw std::runtime_error("a colour set for no text");
        made.font = FontOfSize(text->args[2]);
    }
}

// A block made goes into a place of its own; a freed one is freed from the place it was made in,
// and a null one from place 0, which stays null. A block freed that the frame made before it is
// left out.
void CFrameReplay::AddBlockCall(const fk::HostCall& call)
{
    const void* address = call.pointers.empty() ? nullptr : call.pointers[0];
    size_t place = 0;
    if (fk::MakesBlock(call.op)) {
        place = blocks.size();
        blocks.push_back(nullptr);
        if (address)
            liveBlocks_[address] = {place, call.op != "SupportNew"};
    }
    if (fk::FreesBlock(call.op) && address) {
        const auto live = liveBlocks_.find(address);
        if (live == liveBlocks_.end())
            return;
        place = live->second.place;
        liveBlocks_.erase(live);
    }
    const double size = call.numbers.empty() ? 0 : call.numbers[0];
    Call& made = Add(Find(HostMakers(), call.op), &size, 1);
    made.block = place;
    made.narrow.assign(call.text.begin(), call.text.end());
}

void CFrameReplay::AddHostCall(const fk::HostCall& call)
{
    if (fk::MakesBlock(call.op) || fk::FreesBlock(call.op)) {
        AddBlockCall(call);
        return;
    }
    Call& made = Add(Find(HostMakers(), call.op), call.numbers.data(), call.numbers.size());
    std::copy_n(call.pointers.begin(), std::min(call.pointers.size(), std::size(made.pointers)), made.pointers);
    made.text = call.text;
    made.narrow.assign(call.text.begin(), call.text.end());
    if (call.op == "MultiplyMatrix") {
        made.matrices.push_back(MatrixAt(call.numbers.data(), 0));
        made.matrices.push_back(MatrixAt(call.numbers.data(), 16));
    }
    if (call.op == "InvertMatrix")
        made.matrices.push_back(MatrixAt(call.numbers.data(), 1));
}

void* CFrameReplay::FontOfSize(double size) const
{
    // The comparison is exact, so the size must be a float's value widened to double: 12.5 can
    // match, but 12.1 written as a double differs from 12.1f. If two fonts have the same size, the
    // one logged first is taken. A font that appears in no logged Font operation is not in the
    // list and cannot be found.
    for (void* font : fonts_)
        if (static_cast<double>(fk::FontSize(font)) == size)
            return font;
    throw std::runtime_error("no font of the size a text was drawn at");
}
