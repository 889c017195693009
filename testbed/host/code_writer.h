#pragma once
// Assembles i386 machine code for a host address, one instruction at a time, and copies it
// into the host image.
#include <cstdint>
#include <vector>
#include "host_registers.h"

namespace testbed {

class CodeWriter {
public:
    explicit CodeWriter(uint32_t origin) : origin_(origin) { }

    uint32_t Here() const { return origin_ + static_cast<uint32_t>(bytes_.size()); }
    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
    // Writes the code into the host image at its origin.
    void Commit() const;

    CodeWriter& Push(Reg r);
    CodeWriter& Pop(Reg r);
    CodeWriter& PushImmediate(uint32_t value);
    CodeWriter& PushFlags();
    CodeWriter& PushFrom(uint32_t address);
    CodeWriter& PopFlags();
    CodeWriter& ClearDirection();
    CodeWriter& PopTo(uint32_t address);
    CodeWriter& MoveImmediate(Reg to, uint32_t value);
    CodeWriter& MoveRegister(Reg to, Reg from);
    CodeWriter& Store(uint32_t address, Reg from);
    CodeWriter& Load(Reg to, uint32_t address);
    CodeWriter& LoadStackArgument(Reg to, Reg base, int8_t displacement);
    CodeWriter& StoreAt(Reg base, int8_t displacement, Reg from);
    CodeWriter& LoadAddress(Reg to, Reg base, int8_t displacement);
    CodeWriter& StoreByte(uint32_t address, uint8_t value);
    CodeWriter& StoreByteAt(Reg base, int8_t displacement, uint8_t value);
    CodeWriter& LoadLowByte(Reg to, Reg base, int8_t displacement);
    CodeWriter& CompareAl(uint8_t value);
    CodeWriter& JumpIfEqual(uint32_t target);
    CodeWriter& JumpShort(uint32_t target);
    CodeWriter& Call(uint32_t target);
    CodeWriter& Jump(uint32_t target);
    CodeWriter& Return(uint16_t argumentBytes = 0);
    CodeWriter& NopsUntil(uint32_t address);
    // Fills with int3, so that code landing there stops at once.
    CodeWriter& BreakpointsUntil(uint32_t address);
    // Stores the eight general registers and the flags at address, changing none of them.
    CodeWriter& Snapshot(uint32_t address);

private:
    CodeWriter& Byte(uint8_t value);
    CodeWriter& Word(uint16_t value);
    CodeWriter& Dword(uint32_t value);
    CodeWriter& ShortJump(uint8_t opcode, uint32_t target);
    CodeWriter& Fill(uint8_t value, uint32_t address);
    CodeWriter& ModRm(uint8_t mod, uint8_t reg, uint8_t rm);
    CodeWriter& BaseDisplacement(uint8_t reg, Reg base, int8_t displacement);

    uint32_t origin_;
    std::vector<uint8_t> bytes_;
};

// How many bytes the code that emit writes takes (its length is the same at every address).
template <typename Emit>
uint32_t LengthOf(Emit emit)
{
    CodeWriter scratch(0);
    emit(scratch);
    return scratch.Size();
}

} // namespace testbed
