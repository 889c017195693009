#pragma once
// A log of the host calls a module makes that the record of drawing calls does not hold: type
// casts and type look-ups, matrix arithmetic, font measures, the render and display handles,
// the camera, store and name look-ups, the skeletons and poses, the accessors of the world and
// its managers, the virtual slots of the world's objects, the blocks a module makes and frees
// (each with the block, a made one with its size), and the launcher's bracket around each
// module's handling of a drawing message. A benchmark replays them as a baseline of what a page
// must call. Off by default; while off, a logged operation costs one flag test.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include "frame/forgekit.h"

namespace fk {

// One logged call: its pointer arguments, then its numeric ones (a matrix as its 16 values,
// row by row), and a text argument's content.
struct HostCall {
    std::string_view op; // the Forgekit operation's name (a literal)
    std::vector<const void*> pointers;
    std::vector<double> numbers;
    std::wstring text;
    size_t drawCallsBefore = 0; // the drawing calls recorded before it
};

// A virtual slot of a world's object is logged by the kind of its arguments, with the object
// and then the slot's number: "WordSlot" answers a word and takes nothing more, "VectorSlot"
// fills one vector, "TwoVectorsSlot" two, "FourWordsSlot" four words, and
// "ThreeWordsAndNumberSlot" three words, given a number after the slot's.
inline constexpr std::string_view WordSlot = "WordSlot";
inline constexpr std::string_view VectorSlot = "VectorSlot";
inline constexpr std::string_view TwoVectorsSlot = "TwoVectorsSlot";
inline constexpr std::string_view FourWordsSlot = "FourWordsSlot";
inline constexpr std::string_view ThreeWordsAndNumberSlot = "ThreeWordsAndNumberSlot";

// The operations that make a block and those that free one.
inline bool MakesBlock(std::string_view op)
{
    return op == "SupportNew" || op == "SupportNewArray" || op == "WidenText";
}

inline bool FreesBlock(std::string_view op)
{
    return op == "SupportDelete" || op == "SupportDeleteArray";
}

// Switching on empties the log.
FK_API void LogHostCalls(bool on);
FK_API const std::vector<HostCall>& HostCalls();

} // namespace fk
