#include "music.h"
#include "frame/host.h"
#include "core/page_line.h"
#include "peerglass/page_text_numbers.h"

namespace {

constexpr uint32_t NullReference = 0xFFFFFFFF;

namespace sound_manager {
constexpr uint32_t MusicHolder = 0x28; // pointer
} // namespace sound_manager

namespace music_holder {
constexpr uint32_t MusicPlayer = 0x50;    // pointer, or null
constexpr uint32_t AmbiencePlayer = 0x5c; // pointer, or null
} // namespace music_holder

namespace music_player {
constexpr uint32_t State = 0xd8;       // 0-3: stopped, playing, fading, stitching
constexpr uint32_t RegionStack = 0xf0; // 20-byte entries: block holder, region, resume type
constexpr uint32_t RegionStackEntrySize = 20;
constexpr uint32_t RegionStackCount = 0x8b8;
constexpr uint32_t RegionRuntime = 0x8cc;     // pointer to 36-byte entries by region index
constexpr uint32_t CompositionBlock = 0x8d4;  // address of the composition's data block
constexpr uint32_t StateValues = 0x8d8;       // pointer to one value index byte per state
constexpr uint32_t CompositionHolder = 0x8fc; // address of the word holding the root's block
constexpr uint32_t CompositionRoot = 0x900;   // bit offset of the composition root
} // namespace music_player

namespace region_runtime {
constexpr uint32_t Size = 36;
constexpr uint32_t Volume = 20; // float
constexpr uint32_t Beat = 24;   // float
constexpr uint32_t Layers = 32; // pointer to the array of layer pointers
} // namespace region_runtime

namespace layer {
constexpr uint32_t Events = 8; // 32-byte event records
constexpr uint32_t EventSize = 32;
constexpr uint32_t CurrentEvent = 265; // byte
constexpr uint32_t Beat = 268;         // float
} // namespace layer

namespace event_record {
constexpr uint32_t Data = 12; // bit offset of the event's data; -1: none
constexpr uint32_t StartSample = 16;
constexpr uint32_t SilenceElapsed = 20; // unsigned
constexpr uint32_t Position = 24;       // stream: current sample; silence: length (float)
} // namespace event_record

// Bit offsets of fields inside the composition's records.
namespace bits {
constexpr uint32_t RootStates = 256;
constexpr uint32_t RootRegions = 384;
constexpr uint32_t Second = 32; // the second word of a record
constexpr uint32_t Third = 64;
constexpr uint32_t Records = 64; // a list's first record
constexpr uint32_t StreamFile = 64;
constexpr uint32_t FileDataSize = 32;
constexpr uint32_t FileChannels = 96;
constexpr uint32_t FileBitsPerSample = 128;
constexpr uint32_t FileSamplingRate = 160;
} // namespace bits

constexpr uint32_t StreamEvent = 1;
constexpr uint32_t SilenceEvent = 2;
constexpr uint32_t StreamHeaderBytes = 2048;
constexpr uint32_t HandledPlayerStates = 4; // the handler table has one entry per state 0-3

const wchar_t* const PlayerStateNames[] = {L"stopped", L"playing", L"transitioning (fade)", L"transitioning (stitch)"};
const wchar_t* const EventTypeNames[]
    = {L"clip", L"stream", L"silence", L"var volume", L"var pitch", L"var volume rand min", L"var volume rand max",
        L"var pitch rand min", L"var pitch rand max", L"var aux gain", L"var positional", L"var pos fall off",
        L"var pos dist min", L"var pos dist max", L"callback", L"logic and", L"logic or", L"logic repeat"};
const wchar_t* const ResumeTypeNames[] = {L"resume", L"restart"};

template <size_t N>
page_text::Line& WriteNameOr(page_text::Line& out, const wchar_t* const (&names)[N], uint32_t value)
{
    return value < N ? out.Append(names[value]) : out.Decimal(value);
}

// A line's prefix, composed on the stack: the player's prefix, then the numbered parts of a
// stack entry, layer or state. The longest, "Ambience region stack 4294967295 region layer
// 4294967295 event", takes 62 characters; a longer one would be cut at the capacity.
class LinePrefix {
public:
    explicit LinePrefix(const wchar_t* start) { Append(start); }

    LinePrefix& Append(const wchar_t* part)
    {
        while (*part && length_ < Capacity)
            chars_[length_++] = *part++;
        return *this;
    }

    LinePrefix& AppendNumber(uint32_t number)
    {
        wchar_t digits[page_text::DecimalRoom];
        const wchar_t* first = page_text::DecimalDigits(digits, number, false);
        while (first != digits + page_text::DecimalRoom && length_ < Capacity)
            chars_[length_++] = *first++;
        return *this;
    }

    // The prefix appended to the line, for the rest of the line to follow.
    page_text::Line& WriteTo(page_text::Line& out) const { return out.Append(chars_, length_); }

private:
    static constexpr size_t Capacity = 80;
    wchar_t chars_[Capacity];
    size_t length_ = 0;
};

// A composition's data: every reference is a bit offset from the block's start.
struct Block {
    uint32_t Start;

    uint32_t Word(uint32_t bitOffset) const { return host::Read<uint32_t>(host::Ptr(Start + (bitOffset >> 3)), 0); }
    float Float(uint32_t bitOffset) const { return host::Read<float>(host::Ptr(Start + (bitOffset >> 3)), 0); }
    // The narrow text a reference leads to; null for the missing reference.
    const char* Text(uint32_t reference) const
    {
        if (reference == NullReference)
            return nullptr;
        return static_cast<const char*>(host::Ptr(Start + (reference >> 3)));
    }
};

Block HeldBlock(uint32_t holder)
{
    return {host::Read<uint32_t>(host::Ptr(holder), 0)};
}

// A region record: its block and its bit offset.
struct Region {
    Block In;
    uint32_t Offset;

    const char* Name() const { return In.Text(In.Word(Offset)); }
    uint32_t LayerCount() const { return In.Word(Offset + bits::Second); }
    uint32_t Exit() const { return In.Word(Offset + bits::Third); }
};

// The player's lines, built on the page's line builder.
class PlayerView {
public:
    PlayerView(page_text::Line& out, void* player, const wchar_t* prefix)
            : out_(out), player_(player),
              prefix_(prefix), block_ {host::Read<uint32_t>(player, music_player::CompositionBlock)},
              holder_(host::Read<uint32_t>(player, music_player::CompositionHolder)),
              root_(host::Read<uint32_t>(player, music_player::CompositionRoot))
    {
    }

    void Write();

private:
    bool HasComposition() const { return block_.Start != 0 && holder_ != 0; }
    uint32_t RootWord(uint32_t bitOffset) const { return HeldBlock(holder_).Word(root_ + bitOffset); }
    const unsigned char* Runtime(const Region& region) const;
    void WriteCurrentRegion(const Region& region);
    void WriteLayerEvents(const Region& region, const unsigned char* runtime, const LinePrefix& prefix, bool stacked);
    void WriteRegionStack(bool hasCurrentRegion);
    void WriteStates();
    void WriteEvent(const unsigned char* event, const LinePrefix& prefix, bool stacked);
    void WriteStream(const unsigned char* event, uint32_t data, const LinePrefix& prefix, bool stacked);
    void WriteSilence(const unsigned char* event, uint32_t data, const LinePrefix& prefix);

    page_text::Line& out_;
    void* player_;
    const LinePrefix prefix_;
    Block block_;
    uint32_t holder_;
    uint32_t root_;
};

// The region's entry of the player's runtime array, found by the region's index in the
// composition's region list.
const unsigned char* PlayerView::Runtime(const Region& region) const
{
    const uint32_t list = RootWord(bits::RootRegions);
    const uint32_t recordBits = block_.Word(list + bits::Second);
    const uint32_t index = (region.Offset - (list + bits::Records)) / recordBits;
    const auto* entries = host::Read<const unsigned char*>(player_, music_player::RegionRuntime);
    return entries + index * region_runtime::Size;
}

void PlayerView::Write()
{
    const auto state = host::Read<uint32_t>(player_, music_player::State);
    WriteNameOr(prefix_.WriteTo(out_).Append(L" state: "), PlayerStateNames, state).Append(L"\n");
    // A state without an entry in the handler table has no current region.
    RegionReference current {};
    current.Region = NullReference;
    const bool handled = state < HandledPlayerStates;
    if (handled) {
        const auto* entry
            = static_cast<const unsigned char*>(PlayerStateHandlers()) + state * PlayerStateHandlerEntrySize;
        host::Read<PlayerStateHandler>(entry, PlayerStateRegionHandler)(&current, player_);
    }
    const bool hasRegion = current.Region != NullReference;
    if (hasRegion)
        WriteCurrentRegion({HeldBlock(current.Holder), current.Region});
    WriteRegionStack(hasRegion);
    WriteStates();
    if (handled)
        ReleaseRegionReference(&current);
}

void PlayerView::WriteCurrentRegion(const Region& region)
{
    prefix_.WriteTo(out_).Append(L" region: ").Narrow(region.Name()).Append(L"\n");
    const uint32_t exit = region.Exit();
    if (exit != NullReference) {
        prefix_.WriteTo(out_).Append(L" region exit region: ").Narrow(Region {region.In, exit}.Name()).Append(L"\n");
    }
    const unsigned char* runtime = Runtime(region);
    const float volume = host::Read<float>(runtime, region_runtime::Volume);
    prefix_.WriteTo(out_).Append(L" region volume: ").Fixed(volume).Append(L"\n");
    const float beat = host::Read<float>(runtime, region_runtime::Beat) + 1.0f;
    prefix_.WriteTo(out_).Append(L" region beat: ").Fixed(beat).Append(L"\n");
    LinePrefix layers = prefix_;
    WriteLayerEvents(region, runtime, layers.Append(L" region layer "), false);
}

// For each layer of the region: its beat (the current region's layers only), then its event.
void PlayerView::WriteLayerEvents(
    const Region& region, const unsigned char* runtime, const LinePrefix& prefix, bool stacked)
{
    const auto* layers = host::Read<const unsigned char*>(runtime, region_runtime::Layers);
    const uint32_t count = region.LayerCount();
    for (uint32_t i = 0; i < count; ++i) {
        const auto* layer = host::Read<const unsigned char*>(layers, i * 4);
        LinePrefix layerPrefix = prefix;
        layerPrefix.AppendNumber(i);
        if (!stacked) {
            const float beat = host::Read<float>(layer, layer::Beat) + 1.0f;
            layerPrefix.WriteTo(out_).Append(L" beat: ").Fixed(beat).Append(L"\n");
        }
        const auto current = host::Read<uint8_t>(layer, layer::CurrentEvent);
        WriteEvent(layer + layer::Events + current * layer::EventSize, layerPrefix.Append(L" event"), stacked);
    }
}

void PlayerView::WriteRegionStack(bool hasCurrentRegion)
{
    const auto count = host::Read<uint32_t>(player_, music_player::RegionStackCount);
    for (uint32_t j = 0; j < count; ++j) {
        const uint32_t entry = music_player::RegionStack + j * music_player::RegionStackEntrySize;
        const Region region {HeldBlock(host::Read<uint32_t>(player_, entry)), host::Read<uint32_t>(player_, entry + 4)};
        LinePrefix prefix = prefix_;
        prefix.Append(L" region stack ").AppendNumber(j);
        prefix.WriteTo(out_).Append(L" region: ").Narrow(region.Name()).Append(L"\n");
        const auto resume = host::Read<uint32_t>(player_, entry + 8);
        WriteNameOr(prefix.WriteTo(out_).Append(L" resume type: "), ResumeTypeNames, resume).Append(L"\n");
        if (hasCurrentRegion)
            WriteLayerEvents(region, Runtime(region), prefix.Append(L" region layer "), true);
    }
}

// A player without a loaded composition has no state variables to show.
void PlayerView::WriteStates()
{
    if (!HasComposition())
        return;
    const uint32_t list = RootWord(bits::RootStates);
    if (list == NullReference)
        return;
    const uint32_t count = block_.Word(list);
    const uint32_t recordBits = block_.Word(list + bits::Second);
    const auto* values = host::Read<const uint8_t*>(player_, music_player::StateValues);
    for (uint32_t j = 0; j < count; ++j) {
        const uint32_t state = list + bits::Records + j * recordBits;
        LinePrefix prefix = prefix_;
        prefix.Append(L" state ").AppendNumber(j);
        prefix.WriteTo(out_).Append(L": ").Narrow(block_.Text(block_.Word(state))).Append(L"\n");
        const uint8_t v = values[j];
        const uint32_t valueList = block_.Word(state + bits::Second);
        const uint32_t value = valueList + bits::Records + v * block_.Word(valueList + bits::Second);
        prefix.WriteTo(out_).Append(L" value: ").Narrow(block_.Text(block_.Word(value)));
        out_.Append(L" (").Decimal(v).Append(L")\n");
    }
}

void PlayerView::WriteEvent(const unsigned char* event, const LinePrefix& prefix, bool stacked)
{
    const auto data = host::Read<uint32_t>(event, event_record::Data);
    if (data == NullReference)
        return;
    const uint32_t type = block_.Word(data);
    WriteNameOr(prefix.WriteTo(out_).Append(L" type: "), EventTypeNames, type).Append(L"\n");
    if (type == StreamEvent)
        WriteStream(event, data, prefix, stacked);
    else if (type == SilenceEvent)
        WriteSilence(event, data, prefix);
}

// A zero sampling rate leaves the play times out; a zero channel count or a sample size under
// one byte leaves the total out: the divisions have nothing to divide by.
void PlayerView::WriteStream(const unsigned char* event, uint32_t data, const LinePrefix& prefix, bool stacked)
{
    const uint32_t stream = block_.Word(data + bits::Second);
    const uint32_t file = block_.Word(stream + bits::StreamFile);
    const uint32_t rate = block_.Word(file + bits::FileSamplingRate);
    const uint32_t bytesPerSample = block_.Word(file + bits::FileBitsPerSample) / 8;
    const uint32_t channels = block_.Word(file + bits::FileChannels);
    const bool hasTotal = bytesPerSample != 0 && channels != 0;
    const uint32_t total
        = hasTotal ? (block_.Word(file + bits::FileDataSize) - StreamHeaderBytes) / bytesPerSample / channels : 0;
    prefix.WriteTo(out_).Append(L" stream: ").Narrow(block_.Text(block_.Word(stream))).Append(L"\n");
    prefix.WriteTo(out_).Append(L" stream RSD file name: ").Narrow(block_.Text(block_.Word(file))).Append(L"\n");
    prefix.WriteTo(out_).Append(L" sampling rate: ").Decimal(rate).Append(L" Hz\n");
    const auto start = host::Read<uint32_t>(event, event_record::StartSample);
    if (!stacked && start != 0) {
        prefix.WriteTo(out_).Append(L" start sample: ").Decimal(start);
        if (rate != 0)
            FormatPlayTime(out_.Append(L" ("), start, rate).Append(L")");
        out_.Append(L"\n");
    }
    const auto sample = host::Read<uint32_t>(event, event_record::Position);
    prefix.WriteTo(out_).Append(L" sample: ").Decimal(sample);
    if (hasTotal)
        out_.Append(L"/").Decimal(total);
    if (rate != 0) {
        FormatPlayTime(out_.Append(L" ("), sample, rate);
        if (hasTotal)
            FormatPlayTime(out_.Append(L"/"), total, rate);
        out_.Append(L")");
    }
    out_.Append(L"\n");
}

void PlayerView::WriteSilence(const unsigned char* event, uint32_t data, const LinePrefix& prefix)
{
    const float minimum = block_.Float(data + bits::Second);
    const float maximum = block_.Float(data + bits::Third);
    if (!(minimum == maximum)) {
        prefix.WriteTo(out_).Append(L" min time: ").Fixed(minimum).Append(L"\n");
        prefix.WriteTo(out_).Append(L" max time: ").Fixed(maximum).Append(L"\n");
    }
    prefix.WriteTo(out_).Append(L" time: ").Decimal(host::Read<uint32_t>(event, event_record::SilenceElapsed));
    out_.Append(L"/").Fixed(host::Read<float>(event, event_record::Position)).Append(L"\n");
}

} // namespace

// "%d:%02d" of the minutes and the seconds past them, written digit by digit.
page_text::Line& FormatPlayTime(page_text::Line& out, uint32_t samples, uint32_t rate)
{
    const uint32_t seconds = samples / rate;
    const uint32_t past = seconds % 60;
    const wchar_t rest[3] = {L':', static_cast<wchar_t>(L'0' + past / 10), static_cast<wchar_t>(L'0' + past % 10)};
    return out.Decimal(seconds / 60).Append(rest, 3);
}

const wchar_t* CDebugModeMusic::GetName()
{
    return L"music";
}

void CDebugModeMusic::WriteText(PageText& text)
{
    CDebugMode::WriteText(text);
    // Before the game has a sound manager there are no players to show.
    const void* manager = SoundManager();
    if (!manager)
        return;
    const void* holder = host::Read<const void*>(manager, sound_manager::MusicHolder);
    page_text::Line out(text);
    if (void* music = host::Read<void*>(holder, music_holder::MusicPlayer))
        PlayerView(out, music, L"Music").Write();
    if (void* ambience = host::Read<void*>(holder, music_holder::AmbiencePlayer))
        PlayerView(out, ambience, L"Ambience").Write();
}
