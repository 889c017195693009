// The Music page over the world's music and ambience players, texts written out in full.
#include "support/testbed_fixture.h"

namespace {

// Checks the music page against literal text for a full pair of players, for missing parts of the
// sound world, and for streams with odd sizes or formats. Page() loads the module, starts it,
// presses R three times, which steps back through 22 and 21 to page 20, and returns the frame; a
// test that needs a world loads it beforehand. One test repeats these steps by hand, since it has
// to take a count between the key presses and the frame. The stream cases share one JSON frame and
// differ only in the sound format put into it.
class MusicPage : public TestbedTest {
protected:
    std::wstring Page()
    {
        Load({"Peerglass"});
        StartAndBuild();
        Press("RRR");
        return FrameText();
    }
};

// Play times of 1:00 and 1:01, equal and different silence bounds, a value index of 3, a
// region without an exit region or a name, an event type outside 0-17, an event without data;
// the ambience player, in a state without a handler, has no current region, so its stack
// shows no layer events.
TEST_F(MusicPage, BothPlayers)
{
    LoadWorld("music_players.json");
    // Play times are samples divided by the sampling rate: 2646000 / 44100 is 60 seconds, shown as
    // 1:00, and 2690100 / 44100 is 61, shown as 1:01. The silence with bounds 1 and 4 lists both
    // before its time, while the one in the stack has equal bounds and shows the time alone.
    // Values without a name, such as event type 21, resume type 5 and ambience state 7, appear as
    // bare numbers, and the layer whose event has no data ends after its beat.
    EXPECT_EQ(Page(),
        L"Debug mode: music (20/22)\n"
        L"Music state: playing\n"
        L"Music region: chase\n"
        L"Music region exit region: calm\n"
        L"Music region volume: 0.750000\n"
        L"Music region beat: 4.000000\n"
        L"Music region layer 0 beat: 1.500000\n"
        L"Music region layer 0 event type: stream\n"
        L"Music region layer 0 event stream: chase_drums\n"
        L"Music region layer 0 event stream RSD file name: music/chase_drums.rsd\n"
        L"Music region layer 0 event sampling rate: 44100 Hz\n"
        L"Music region layer 0 event start sample: 44100 (0:01)\n"
        L"Music region layer 0 event sample: 2646000/3969000 (1:00/1:30)\n"
        L"Music region layer 1 beat: 2.000000\n"
        L"Music region layer 1 event type: silence\n"
        L"Music region layer 1 event min time: 1.000000\n"
        L"Music region layer 1 event max time: 4.000000\n"
        L"Music region layer 1 event time: 3/3.250000\n"
        L"Music region layer 2 beat: 1.000000\n"
        L"Music region layer 2 event type: 21\n"
        L"Music region layer 3 beat: 1.000000\n"
        L"Music region stack 0 region: calm\n"
        L"Music region stack 0 resume type: resume\n"
        L"Music region stack 0 region layer 0 event type: stream\n"
        L"Music region stack 0 region layer 0 event stream: calm_pads\n"
        L"Music region stack 0 region layer 0 event stream RSD file name: music/calm_pads.rsd\n"
        L"Music region stack 0 region layer 0 event sampling rate: 44100 Hz\n"
        L"Music region stack 0 region layer 0 event sample: 2690100/5292000 (1:01/2:00)\n"
        L"Music region stack 0 region layer 1 event type: silence\n"
        L"Music region stack 0 region layer 1 event time: 2/2.500000\n"
        L"Music region stack 1 region: null\n"
        L"Music region stack 1 resume type: 5\n"
        L"Music state 0: intensity\n"
        L"Music state 0 value: max (3)\n"
        L"Music state 1: weather\n"
        L"Music state 1 value: dry (0)\n"
        L"Music state 2: null\n"
        L"Music state 2 value: null (0)\n"
        L"Ambience state: 7\n"
        L"Ambience region stack 0 region: harbour_night\n"
        L"Ambience region stack 0 resume type: restart\n");
}

TEST_F(MusicPage, ReleasesEveryRegionReferenceAndWideCopy)
{
    LoadWorld("music_players.json");
    Load({"Peerglass"});
    StartAndBuild();
    Press("RRR");
    // Taken after the start and the key presses, so blocks that the module keeps for its lifetime
    // are already in the count and only the frame is measured.
    const size_t before = fk::LiveBlocks();
    // The returned text is a temporary and is destroyed at the end of this statement, before the
    // counts are read.
    FrameText();
    // Compared with 0 and not with an earlier count: no region may stay referenced once the frame
    // is done.
    EXPECT_EQ(fk::LiveRegionReferences(), 0u);
    EXPECT_EQ(fk::LiveBlocks(), before);
}

TEST_F(MusicPage, WithoutASoundManagerOnlyTheHeader)
{
    // No world is loaded at all here; the next test has a sound manager with nothing in it, and
    // both must end after the header.
    EXPECT_EQ(Page(), L"Debug mode: music (20/22)\n");
}

TEST_F(MusicPage, WithoutPlayersOnlyTheHeader)
{
    fk::LoadWorldText(R"({"soundManager": {}})", "music world");
    EXPECT_EQ(Page(), L"Debug mode: music (20/22)\n");
}

// Names longer than the page composes at once come out whole and in place; play times of ten
// minutes and more keep their seconds two digits wide.
TEST_F(MusicPage, LongNamesAndLongPlayTimes)
{
    // The two lengths differ, as do the letters, so swapped or shortened names cannot match by
    // accident.
    const std::string stream(600, 's');
    const std::string file(700, 'f');
    // Each raw string ends just after a JSON quote and the next begins with one, which puts the
    // long names inside quotes. At 1 Hz a sample is a second: 45305 is 755 minutes and 5 seconds,
    // 605 is 10:05. The total of 60000 equals (122048 - 2048) / 2, at two bytes per sample.
    fk::LoadWorldText(R"({"soundManager": {"musicHolder": {"musicPlayer": {
        "state": 1, "currentRegion": 0,
        "composition": {"regions": [{"name": "menu", "layers": [{"events": [
            {"type": 1, "stream": ")"
            + stream + R"(", "file": ")" + file + R"(", "dataSize": 122048,
             "channels": 1, "bitsPerSample": 16, "samplingRate": 1, "startSample": 45305, "sample": 605}]}]}]}}}}})",
        "music world");
    // Minutes run on past 59 without turning into hours, as in 755:05 and 1000:00.
    EXPECT_EQ(Page(),
        L"Debug mode: music (20/22)\n"
        L"Music state: playing\n"
        L"Music region: menu\n"
        L"Music region volume: 1.000000\n"
        L"Music region beat: 1.000000\n"
        L"Music region layer 0 beat: 1.000000\n"
        L"Music region layer 0 event type: stream\n"
        L"Music region layer 0 event stream: "
            + std::wstring(600, L's')
            + L"\n"
              L"Music region layer 0 event stream RSD file name: "
            + std::wstring(700, L'f')
            + L"\n"
              L"Music region layer 0 event sampling rate: 1 Hz\n"
              L"Music region layer 0 event start sample: 45305 (755:05)\n"
              L"Music region layer 0 event sample: 605/60000 (10:05/1000:00)\n");
}

struct StreamCase {
    const char* name;
    // JSON members for the sound format, not a file name; they close the event object, so the text
    // has no comma at its end.
    const char* file;
    // The last three lines of the page, from the sampling rate on.
    const wchar_t* lines;
};

void PrintTo(const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

// The total and the play time drop out separately. At a rate of 0 the times go, but (178448 -
// 2048) / 4 still gives 44100 samples. With no channels the total goes, and the times stay: 44100
// / 44100 is 0:01, and 100 / 44100 rounds down to 0:00. Four bits make 0 whole bytes per sample,
// so the total goes there as well, although two channels together would fill one byte.
const StreamCase kStreamCases[] = {
    {"ZeroSamplingRate", R"("channels": 2, "bitsPerSample": 16, "samplingRate": 0)",
        L"Music region layer 0 event sampling rate: 0 Hz\n"
        L"Music region layer 0 event start sample: 100\n"
        L"Music region layer 0 event sample: 44100/44100\n"},
    {"ZeroChannels", R"("channels": 0, "bitsPerSample": 16, "samplingRate": 44100)",
        L"Music region layer 0 event sampling rate: 44100 Hz\n"
        L"Music region layer 0 event start sample: 100 (0:00)\n"
        L"Music region layer 0 event sample: 44100 (0:01)\n"},
    {"SamplesUnderAByte", R"("channels": 2, "bitsPerSample": 4, "samplingRate": 44100)",
        L"Music region layer 0 event sampling rate: 44100 Hz\n"
        L"Music region layer 0 event start sample: 100 (0:00)\n"
        L"Music region layer 0 event sample: 44100 (0:01)\n"},
};

// A stream whose sound file cannot be divided by: what needs the division is left out.
class MusicPageStream : public MusicPage, public testing::WithParamInterface<StreamCase> { };

TEST_P(MusicPageStream, LeavesOutWhatItCannotDivide)
{
    // The event names a stream but no sound file name, hence the null in the expected text. State
    // 3 also covers a second state name beside playing.
    fk::LoadWorldText(std::string(R"({"soundManager": {"musicHolder": {"musicPlayer": {
        "state": 3, "currentRegion": 0,
        "composition": {"regions": [{"name": "menu", "layers": [{"events": [
            {"type": 1, "stream": "menu_theme", "dataSize": 178448, "startSample": 100, "sample": 44100, )")
            + GetParam().file + "}]}]}]}}}}}",
        "music world");
    EXPECT_EQ(Page(),
        std::wstring(L"Debug mode: music (20/22)\n"
                     L"Music state: transitioning (stitch)\n"
                     L"Music region: menu\n"
                     L"Music region volume: 1.000000\n"
                     L"Music region beat: 1.000000\n"
                     L"Music region layer 0 beat: 1.000000\n"
                     L"Music region layer 0 event type: stream\n"
                     L"Music region layer 0 event stream: menu_theme\n"
                     L"Music region layer 0 event stream RSD file name: null\n")
            + GetParam().lines);
}

// The names given here must be unique and free of spaces and punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Files, MusicPageStream, testing::ValuesIn(kStreamCases),
    [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

} // namespace
