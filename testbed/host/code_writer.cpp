/*
 * Encodes i386 instructions into a byte buffer as if it already stood at its origin, so that
 * relative jumps come out right before anything is copied. Each public emitter builds its
 * instruction from the small byte, word and ModRM helpers and returns the writer for chaining. The
 * host image is untouched until Commit, which copies the whole buffer at once.
 */
#include "code_writer.h"
#include <cstring>
#include <stdexcept>
#include "forgekit/testbed.h"
#include "frame/host.h"

namespace testbed {

namespace {

constexpr uint8_t ModIndirect = 0;      // [disp32] when rm is 101
constexpr uint8_t ModDisplacement8 = 1; // [base + disp8]
constexpr uint8_t ModRegister = 3;
// The same number as EBP: with mod 0 it means a bare address, so [ebp] can't be written that way.
// BaseDisplacement therefore always emits a displacement, even a zero one.
constexpr uint8_t RmAbsolute = 5;
constexpr uint8_t SibEspBase = 0x24; // no index, base ESP

uint8_t Code(Reg r)
{
    return static_cast<uint8_t>(r);
}

} // namespace

void CodeWriter::Commit() const
{
    if (!fk::HostImageMapped())
        throw std::runtime_error("the host image is not mapped");
    // The end is exclusive: code may finish exactly at HostImageEnd. Both bounds are tested before
    // the copy, so a refused commit writes nothing.
    if (origin_ < fk::HostImageBase || Here() > fk::HostImageEnd)
        throw std::out_of_range("host code outside the host image");
    std::memcpy(host::Ptr(origin_), bytes_.data(), bytes_.size());
}

CodeWriter& CodeWriter::Byte(uint8_t value)
{
    bytes_.push_back(value);
    return *this;
}

CodeWriter& CodeWriter::Word(uint16_t value)
{
    return Byte(value & 0xFF).Byte(value >> 8);
}

// Low half first, as the processor reads it: 0x0046E1C6 becomes C6 E1 46 00.
CodeWriter& CodeWriter::Dword(uint32_t value)
{
    return Word(value & 0xFFFF).Word(value >> 16);
}

// For MoveRegister(Ebp, Esp) the fields 3, 4 and 5 give 0xE5, so the instruction is 89 E5.
CodeWriter& CodeWriter::ModRm(uint8_t mod, uint8_t reg, uint8_t rm)
{
    return Byte(static_cast<uint8_t>(mod << 6 | reg << 3 | rm));
}

CodeWriter& CodeWriter::BaseDisplacement(uint8_t reg, Reg base, int8_t displacement)
{
    ModRm(ModDisplacement8, reg, Code(base));
    // As rm, ESP's number announces a SIB byte, so a base of ESP must supply one: loading EAX from
    // [esp + 4] is 8B 44 24 04.
    if (base == Reg::Esp)
        Byte(SibEspBase);
    return Byte(static_cast<uint8_t>(displacement));
}

CodeWriter& CodeWriter::Push(Reg r)
{
    return Byte(0x50 + Code(r));
}

CodeWriter& CodeWriter::Pop(Reg r)
{
    return Byte(0x58 + Code(r));
}

CodeWriter& CodeWriter::PushImmediate(uint32_t value)
{
    return Byte(0x68).Dword(value);
}

CodeWriter& CodeWriter::PushFlags()
{
    return Byte(0x9C);
}

CodeWriter& CodeWriter::PushFrom(uint32_t address)
{
    // The 6 is no register: it selects push among the instructions that share opcode FF.
    return Byte(0xFF).ModRm(ModIndirect, 6, RmAbsolute).Dword(address);
}

CodeWriter& CodeWriter::PopFlags()
{
    return Byte(0x9D);
}

CodeWriter& CodeWriter::ClearDirection()
{
    return Byte(0xFC);
}

CodeWriter& CodeWriter::PopTo(uint32_t address)
{
    return Byte(0x8F).ModRm(ModIndirect, 0, RmAbsolute).Dword(address);
}

CodeWriter& CodeWriter::MoveImmediate(Reg to, uint32_t value)
{
    return Byte(0xB8 + Code(to)).Dword(value);
}

CodeWriter& CodeWriter::MoveRegister(Reg to, Reg from)
{
    // Opcode 89 takes its source in the reg field and its destination in rm, hence the swapped
    // order.
    return Byte(0x89).ModRm(ModRegister, Code(from), Code(to));
}

CodeWriter& CodeWriter::Store(uint32_t address, Reg from)
{
    return Byte(0x89).ModRm(ModIndirect, Code(from), RmAbsolute).Dword(address);
}

CodeWriter& CodeWriter::Load(Reg to, uint32_t address)
{
    return Byte(0x8B).ModRm(ModIndirect, Code(to), RmAbsolute).Dword(address);
}

CodeWriter& CodeWriter::LoadStackArgument(Reg to, Reg base, int8_t displacement)
{
    return Byte(0x8B).BaseDisplacement(Code(to), base, displacement);
}

CodeWriter& CodeWriter::StoreAt(Reg base, int8_t displacement, Reg from)
{
    return Byte(0x89).BaseDisplacement(Code(from), base, displacement);
}

CodeWriter& CodeWriter::LoadAddress(Reg to, Reg base, int8_t displacement)
{
    return Byte(0x8D).BaseDisplacement(Code(to), base, displacement);
}

CodeWriter& CodeWriter::StoreByte(uint32_t address, uint8_t value)
{
    // Seven bytes in all, with the stored value after the address.
    return Byte(0xC6).ModRm(ModIndirect, 0, RmAbsolute).Dword(address).Byte(value);
}

CodeWriter& CodeWriter::StoreByteAt(Reg base, int8_t displacement, uint8_t value)
{
    return Byte(0xC6).BaseDisplacement(0, base, displacement).Byte(value);
}

// Use only Eax to Ebx as the target: in byte instructions the numbers 4 to 7 mean AH, CH, DH and
// BH.
CodeWriter& CodeWriter::LoadLowByte(Reg to, Reg base, int8_t displacement)
{
    return Byte(0x8A).BaseDisplacement(Code(to), base, displacement);
}

CodeWriter& CodeWriter::CompareAl(uint8_t value)
{
    return Byte(0x3C).Byte(value);
}

CodeWriter& CodeWriter::ShortJump(uint8_t opcode, uint32_t target)
{
    // Counted from the end of the two-byte jump: from 0x100 to 0x110 is 0x0E. LengthOf assembles
    // at origin 0, so a jump to a real host address inside it throws here.
    const int32_t distance = static_cast<int32_t>(target - (Here() + 2));
    if (distance < -128 || distance > 127)
        throw std::out_of_range("short jump out of reach");
    return Byte(opcode).Byte(static_cast<uint8_t>(distance));
}

CodeWriter& CodeWriter::JumpIfEqual(uint32_t target)
{
    return ShortJump(0x74, target);
}

CodeWriter& CodeWriter::JumpShort(uint32_t target)
{
    return ShortJump(0xEB, target);
}

CodeWriter& CodeWriter::Call(uint32_t target)
{
    // The distance wraps modulo 2^32, so backward calls work: from 0x1000 to 0x0F00 it is
    // 0xFFFFFEFB.
    const uint32_t next = Here() + 5;
    return Byte(0xE8).Dword(target - next);
}

CodeWriter& CodeWriter::Jump(uint32_t target)
{
    const uint32_t next = Here() + 5;
    return Byte(0xE9).Dword(target - next);
}

CodeWriter& CodeWriter::Return(uint16_t argumentBytes)
{
    if (argumentBytes == 0)
        return Byte(0xC3);
    // The routine itself removes the arguments: Return(4) is C2 04 00 and drops one stack
    // argument.
    return Byte(0xC2).Word(argumentBytes);
}

CodeWriter& CodeWriter::Fill(uint8_t value, uint32_t address)
{
    // Already being at the address is fine and adds nothing; being past it throws, because what
    // follows must start exactly there.
    if (Here() > address)
        throw std::out_of_range("host code runs past its next address");
    while (Here() < address)
        Byte(value);
    return *this;
}

CodeWriter& CodeWriter::NopsUntil(uint32_t address)
{
    return Fill(0x90, address);
}

CodeWriter& CodeWriter::BreakpointsUntil(uint32_t address)
{
    return Fill(0xCC, address);
}

CodeWriter& CodeWriter::Snapshot(uint32_t address)
{
    // Moves leave the flags alone, so the flags saved last are still those on arrival. ESP is
    // stored before the push and so has its original value. The push and pop overwrite the word
    // below the stack pointer. The layout is that of RegisterSnapshot, with the flags at 32.
    for (uint8_t r = 0; r < 8; ++r)
        Store(address + 4 * r, static_cast<Reg>(r));
    return PushFlags().PopTo(address + 32);
}

} // namespace testbed
