// The music and ambience players and their loaded compositions. A composition's data is one
// block addressed by bit offsets: the root in the first step's data refers to the event array,
// the state list and the region list in the composition data, where every record, name,
// stream and sound file lies. What changes while the music plays (the players' state, their
// regions' volume and beat, each layer's events) lies in the player.
#include <cstring>
#include "builder.h"
#include "frame/host.h"
#include "host_layouts.h"

namespace world {

namespace {

constexpr uint32_t NullReference = 0xFFFFFFFF;
constexpr uint32_t RootBits = 128;   // in the first step's data
constexpr uint32_t RootEvents = 192; // the root's references
constexpr uint32_t RootStates = 256;
constexpr uint32_t RootRegions = 384;
constexpr uint32_t EventListBytes = 32; // where the event array starts in the data
constexpr uint32_t DefaultRecordBits = 64;
constexpr uint32_t LeastRecordBits = 32;
constexpr uint32_t MostRecordBits = 1024;
constexpr uint32_t StateRecordBits = 64;  // name, value list
constexpr uint32_t ValueRecordBits = 32;  // name
constexpr uint32_t RegionRecordBits = 96; // name, layer count, exit region
constexpr uint32_t StreamEvent = 1;
constexpr uint32_t SilenceEvent = 2;

// The composition data as it grows; offsets are bytes, references bits.
class BlockWriter {
public:
    explicit BlockWriter(uint32_t start) : bytes_(start) { }

    uint32_t Reserve(uint32_t size)
    {
        bytes_.resize((bytes_.size() + 3) & ~size_t {3});
        const auto at = static_cast<uint32_t>(bytes_.size());
        bytes_.resize(at + size);
        return at;
    }
    void Put(uint32_t at, uint32_t value) { std::memcpy(&bytes_[at], &value, sizeof value); }
    void PutFloat(uint32_t at, float value) { std::memcpy(&bytes_[at], &value, sizeof value); }
    // A reference to the text; the null reference for none.
    uint32_t Text(const std::optional<std::string>& text)
    {
        if (!text)
            return NullReference;
        const auto at = static_cast<uint32_t>(bytes_.size());
        bytes_.insert(bytes_.end(), text->begin(), text->end());
        bytes_.push_back(0);
        return at * 8;
    }
    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
    void CopyTo(void* memory) const { std::memcpy(memory, bytes_.data(), bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
};

std::optional<std::string> OptionalText(Fields& fields, const char* name)
{
    if (!fields.Has(name))
        return std::nullopt;
    return fields.Text(name, "");
}

// A list: its count, its record size, then the records; the first record's byte offset.
uint32_t WriteList(BlockWriter& block, uint32_t count, uint32_t recordBits, uint32_t* listBits)
{
    const uint32_t at = block.Reserve(8 + count * (recordBits / 8));
    block.Put(at, count);
    block.Put(at + 4, recordBits);
    *listBits = at * 8;
    return at + 8;
}

void WriteEvents(Fields& fields, BlockWriter& block, uint32_t* listBits)
{
    const uint32_t recordBits = fields.Word("recordBits", DefaultRecordBits);
    if (recordBits < LeastRecordBits || recordBits > MostRecordBits || recordBits % 8 != 0)
        fields.Fail("recordBits", "an event record is whole bytes, 32 to 1024 bits");
    const auto names = fields.NullableTexts("events");
    const uint32_t first = WriteList(block, static_cast<uint32_t>(names.size()), recordBits, listBits);
    for (size_t i = 0; i < names.size(); ++i)
        block.Put(first + static_cast<uint32_t>(i) * (recordBits / 8), block.Text(names[i].second));
}

// The state list; each state's current value index goes to the player's byte array.
std::vector<uint8_t> WriteStates(Fields& fields, BlockWriter& block, uint32_t* listBits)
{
    std::vector<Fields> states = fields.Objects("states", "state variable");
    const uint32_t first = WriteList(block, static_cast<uint32_t>(states.size()), StateRecordBits, listBits);
    std::vector<uint8_t> values;
    for (size_t j = 0; j < states.size(); ++j) {
        Fields& state = states[j];
        const uint32_t record = first + static_cast<uint32_t>(j) * (StateRecordBits / 8);
        block.Put(record, block.Text(OptionalText(state, "name")));
        const auto names = state.NullableTexts("values");
        uint32_t valueList = 0;
        const uint32_t firstValue = WriteList(block, static_cast<uint32_t>(names.size()), ValueRecordBits, &valueList);
        for (size_t v = 0; v < names.size(); ++v)
            block.Put(firstValue + static_cast<uint32_t>(v) * (ValueRecordBits / 8), block.Text(names[v].second));
        block.Put(record + 4, valueList);
        const uint32_t value = state.Word("value", 0);
        if (value >= names.size())
            state.Fail("value", "the index of one of the state's values");
        values.push_back(static_cast<uint8_t>(value));
        state.Finish();
    }
    return values;
}

// A layer's event: its data in the block, what changes as it plays in the record.
void WriteEvent(Fields& fields, BlockWriter& block, HostEventRecord& record)
{
    record.Data = NullReference;
    if (fields.Flag("noData", false)) {
        fields.Finish();
        return;
    }
    const uint32_t type = fields.Word("type", 0);
    const uint32_t data = block.Reserve(12);
    record.Data = data * 8;
    block.Put(data, type);
    if (type == StreamEvent) {
        const uint32_t stream = block.Reserve(12);
        const uint32_t file = block.Reserve(24);
        block.Put(data + 4, stream * 8);
        block.Put(stream + 8, file * 8);
        block.Put(file + 4, fields.Word("dataSize", 0));
        block.Put(file + 12, fields.Word("channels", 0));
        block.Put(file + 16, fields.Word("bitsPerSample", 0));
        block.Put(file + 20, fields.Word("samplingRate", 0));
        block.Put(stream, block.Text(OptionalText(fields, "stream")));
        block.Put(file, block.Text(OptionalText(fields, "file")));
        record.StartSample = fields.Word("startSample", 0);
        record.Position = fields.Word("sample", 0);
    } else if (type == SilenceEvent) {
        block.PutFloat(data + 4, fields.Number("minTime", 0.0f));
        block.PutFloat(data + 8, fields.Number("maxTime", 0.0f));
        record.SilenceElapsed = fields.Word("elapsed", 0);
        const float length = fields.Number("length", 0.0f);
        std::memcpy(&record.Position, &length, sizeof length);
    }
    fields.Finish();
}

// A layer of a region as it plays: its beat, its events and which of them is current.
HostLayer* BuildLayer(Fields& fields, BlockWriter& block, Arena& arena)
{
    auto* layer = static_cast<HostLayer*>(arena.Allocate(sizeof(HostLayer)));
    layer->VirtualTable = HostTable(DecorateClassName("MusicLayer"));
    layer->Beat = fields.Number("beat", 0.0f);
    std::vector<Fields> events = fields.Objects("events", "event");
    if (events.size() > LayerEventCapacity)
        events[LayerEventCapacity].FailHere("a layer holds at most 8 events");
    for (HostEventRecord& record : layer->Events)
        record.Data = NullReference;
    for (size_t e = 0; e < events.size(); ++e)
        WriteEvent(events[e], block, layer->Events[e]);
    const uint32_t current = fields.Word("event", 0);
    if (current >= LayerEventCapacity)
        fields.Fail("event", "the index of one of the layer's 8 event records");
    layer->CurrentEvent = static_cast<uint8_t>(current);
    fields.Finish();
    return layer;
}

// Each region's record in the block and its runtime entry in the player; then the current
// region and the suspended ones, by region index.
void BuildRegions(Fields& playerFields, std::vector<Fields>& regions, uint32_t first, uint32_t holder,
    HostMusicPlayer& player, BlockWriter& block, Arena& arena)
{
    const auto count = static_cast<uint32_t>(regions.size());
    const auto recordOf = [&](uint32_t index) { return (first + index * (RegionRecordBits / 8)) * 8; };
    const auto regionAt = [&](Fields& at, const char* name) {
        const uint32_t index = at.Word(name, 0);
        if (index >= count)
            at.Fail(name, "the index of one of the composition's regions");
        return recordOf(index);
    };
    player.RegionRuntime = static_cast<HostRegionRuntime*>(arena.Allocate(count * sizeof(HostRegionRuntime) + 4));
    for (uint32_t r = 0; r < count; ++r) {
        Fields& region = regions[r];
        const uint32_t record = recordOf(r) / 8;
        block.Put(record, block.Text(OptionalText(region, "name")));
        block.Put(record + 8, region.Has("exitRegion") ? regionAt(region, "exitRegion") : NullReference);
        HostRegionRuntime& runtime = player.RegionRuntime[r];
        runtime.Volume = region.Number("volume", 1.0f);
        runtime.Beat = region.Number("beat", 0.0f);
        std::vector<Fields> layers = region.Objects("layers", "layer");
        block.Put(record + 4, static_cast<uint32_t>(layers.size()));
        runtime.Layers = static_cast<void**>(arena.Allocate(static_cast<uint32_t>(layers.size() * sizeof(void*)) + 4));
        for (size_t l = 0; l < layers.size(); ++l)
            runtime.Layers[l] = BuildLayer(layers[l], block, arena);
        region.Finish();
    }
    if (playerFields.Has("currentRegion"))
        player.Current = RegionReference {{0, 0}, holder, regionAt(playerFields, "currentRegion")};
    std::vector<Fields> stack = playerFields.Objects("regionStack", "suspended region");
    if (stack.size() > RegionStackCapacity)
        stack[RegionStackCapacity].FailHere("the region stack holds at most 99 regions");
    player.RegionStackCount = static_cast<uint32_t>(stack.size());
    for (size_t j = 0; j < stack.size(); ++j) {
        player.RegionStack[j]
            = HostRegionStackEntry {holder, regionAt(stack[j], "region"), stack[j].Word("resumeType", 0), {0, 0}};
        stack[j].Finish();
    }
}

} // namespace

// Without a composition the player's composition record is all zero and it plays no region.
void* Builder::BuildMusicPlayer(Fields& fields, const char* defaultClass)
{
    auto* player = Make<HostMusicPlayer>(fields, defaultClass);
    player->State = fields.Word("state", 0);
    player->Current.Region = NullReference;
    if (std::optional<Fields> composition = fields.Object("composition", "composition"))
        BuildComposition(fields, *composition, *player);
    else if (fields.Has("currentRegion") || fields.Has("regionStack"))
        fields.Fail(fields.Has("currentRegion") ? "currentRegion" : "regionStack",
            "a player plays the regions of its composition");
    fields.Finish();
    return player;
}

void Builder::BuildComposition(Fields& playerFields, Fields& fields, HostMusicPlayer& player)
{
    BlockWriter block(EventListBytes);
    uint32_t events = 0, states = 0, regionList = 0;
    WriteEvents(fields, block, &events);
    const std::vector<uint8_t> values = WriteStates(fields, block, &states);
    std::vector<Fields> regions = fields.Objects("regions", "region");
    const uint32_t firstRegion = WriteList(block, static_cast<uint32_t>(regions.size()), RegionRecordBits, &regionList);
    auto* holder = static_cast<uint32_t*>(arena_.Allocate(sizeof(uint32_t)));
    BuildRegions(playerFields, regions, firstRegion, host::Address(holder), player, block, arena_);
    fields.Finish();

    auto* data = arena_.Allocate(block.Size());
    block.CopyTo(data);
    *holder = host::Address(data);
    auto* stateValues = static_cast<uint8_t*>(arena_.Allocate(static_cast<uint32_t>(values.size()) + 1));
    if (!values.empty())
        std::memcpy(stateValues, values.data(), values.size());
    auto* firstStep = static_cast<uint8_t*>(arena_.Allocate((RootBits + RootRegions) / 8 + 4));
    const uint32_t rootWords[][2] = {{RootEvents, events}, {RootStates, states}, {RootRegions, regionList}};
    for (const auto& [offset, reference] : rootWords)
        std::memcpy(firstStep + (RootBits + offset) / 8, &reference, sizeof reference);
    auto* firstStepWord = static_cast<uint32_t*>(arena_.Allocate(sizeof(uint32_t)));
    *firstStepWord = host::Address(firstStep);
    player.Composition.Data = host::Address(data);
    player.Composition.StateValues = stateValues;
    player.Composition.FirstStepData = host::Address(firstStepWord);
    player.Composition.Header = RootBits;
}

} // namespace world
