#pragma once
// The host calls of one frame made again, as the baseline of what a page must call: every
// drawing call of the draw-call record and every call of the host-call log, in the order the
// frame made them, through the same Forgekit operations with the same arguments.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "forgekit/host_calls.h"
#include "forgekit/render.h"

class CFrameReplay {
public:
    // The calls of the frame just made: its draw-call record and its host-call log. Throws
    // std::runtime_error for an operation it has no replay for.
    CFrameReplay(const std::vector<fk::DrawCall>& drawCalls, const std::vector<fk::HostCall>& hostCalls);

    // Makes every call once; the drawing calls go into the draw-call record. A block the frame
    // freed but had made before it is not freed; one it made and kept is freed at the end.
    void Run();
    size_t Size() const { return calls_.size(); }

    struct Call;
    using Maker = void (*)(CFrameReplay& replay, const Call& call);
    // A call's arguments held ready to pass: the numbers both as floats and as words (stack
    // numbers, colours, tags, key halves), so that a replayed call costs about what a direct one does.
    static constexpr size_t Numbers = 6;
    struct Call {
        Maker make = nullptr;
        float floats[Numbers] = {};
        uint32_t words[Numbers] = {};
        const void* pointers[3] = {};
        void* context = nullptr; // a matrix operation's context
        void* font = nullptr;    // a font's drawing calls
        size_t block = 0;        // a block's place in the replay's blocks
        std::vector<Matrix4> matrices;
        std::wstring text;
        std::string narrow;
    };

    // What the makers work with: the contexts, the last stream and shader, a matrix to fill.
    void* renderContext = nullptr;
    void* drawContext = nullptr;
    void* stream = nullptr;
    TempShader shader {};
    Matrix4 out {};
    int otherContext = 0;
    // What the calls that answer through pointers fill: boxes, vectors, words, a found flag.
    float box[6] = {};
    Vector3 vectors[2] = {};
    uint32_t answers[4] = {};
    uint8_t found = 0;
    // The blocks the replayed calls made, in the order the frame made them.
    std::vector<void*> blocks;

private:
    Call& Add(Maker make, const double* numbers, size_t count);
    void AddDrawCall(const fk::DrawCall& call, const std::vector<fk::DrawCall>& drawCalls, size_t index);
    void AddHostCall(const fk::HostCall& call);
    void AddBlockCall(const fk::HostCall& call);
    void* FontOfSize(double size) const;

    std::vector<Call> calls_;
    std::vector<void*> fonts_;
    // The frame's blocks that are still live as the replay is made, by the frame's address; what
    // is left at the end the frame kept, and the replay frees at the end of each run.
    struct KeptBlock {
        size_t place = 0;
        bool array = false; // made as an array (SupportNewArray, WidenText)
    };
    std::map<const void*, KeptBlock> liveBlocks_;
    std::vector<KeptBlock> keptBlocks_;
};
