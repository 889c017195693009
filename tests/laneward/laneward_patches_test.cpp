// Laneward's patches run through the game's traffic code: the snap sites A, B and C, the lane
// capture, the three tolerance sites, and what the handlers keep of the game's state.
#include "support/laneward_fixture.h"

namespace {

constexpr Vector3 Above {10.0f, 7.0f, 20.0f}; // over the ground
constexpr Vector3 Snapped {10.0f, GroundHeight, 20.0f};
constexpr Vector3 OffTheGround {150.0f, 7.0f, 20.0f}; // no ground below

using Site = testbed::TrafficSite;
const Site ToleranceSites[] = {Site::Tolerance1, Site::Tolerance2, Site::Tolerance3};

// Every snap site for the car on the lane: A and B snap the car, C a position on the lane (with
// height 0); true where the position was left alone.
struct SnapResults {
    bool a, b, c;
    bool operator==(const SnapResults&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SnapResults& r)
{
    return out << "A " << (r.a ? "left" : "snapped") << ", B " << (r.b ? "left" : "snapped") << ", C "
               << (r.c ? "left" : "snapped");
}

class LanewardSnapTest : public LanewardTest {
protected:
    SnapResults LeftAlone(uint32_t car, uint32_t lane)
    {
        CaptureLane(lane);
        return {SnapA(car, Above) == Above, SnapB(car, Above) == Above, SnapC(lane, Above, 0.0f) == Above};
    }
};

constexpr SnapResults AllSnapped {false, false, false};
constexpr SnapResults AllLeft {true, true, true};

TEST_F(LanewardSnapTest, WithoutAnyFileEveryCarSnapsAndEveryTurnGetsTheDefault)
{
    Start();
    EXPECT_EQ(SnapA(HarbourCar, Above), Snapped);
    CaptureLane(HarbourLane);
    EXPECT_EQ(SnapB(HarbourCar, Above), Snapped);
    // The height is added, then taken off again.
    EXPECT_EQ(SnapC(HarbourLane, Above, 1.5f), Snapped);
    for (Site site : ToleranceSites)
        EXPECT_EQ(PushedTolerance(site, HarbourCross), DefaultToleranceBits);
    EXPECT_EQ(fk::FindReporter("Laneward.zorb")->object->DisplayName, std::string("Laneward"));
}

TEST_F(LanewardSnapTest, ARoadOfTheLevelSnapsWhereEverythingElseDoesNot)
{
    StartWith(R"(<Laneward>
  <Behaviour Name="DisableTrafficGroundSnapping" Value="true"/>
  <Level Index="2"><Road Name="HarbourRoad"><Behaviour Name="DisableTrafficGroundSnapping" Value="false"/></Road></Level>
</Laneward>)");
    SetLevel(2);
    EXPECT_EQ(LeftAlone(HarbourCar, HarbourLane), AllSnapped);
    EXPECT_EQ(LeftAlone(MillCar, MillLane), AllLeft);
    SetLevel(3);
    EXPECT_EQ(LeftAlone(HarbourCar, HarbourLane), AllLeft);
}

TEST_F(LanewardSnapTest, DisabledSnappingLeavesThePositionAndSiteCStillTakesOffTheHeight)
{
    StartWith(R"(<L><Level Index="2"><Road Name="HarbourRoad">
  <Behaviour Name="DisableTrafficGroundSnapping" Value="yes"/></Road></Level></L>)");
    EXPECT_EQ(SnapA(HarbourCar, Above), Above);
    CaptureLane(HarbourLane);
    EXPECT_EQ(SnapB(HarbourCar, Above), Above);
    EXPECT_EQ(SnapC(HarbourLane, Above, 1.5f), (Vector3 {10.0f, 5.5f, 20.0f}));
}

TEST_F(LanewardSnapTest, WithoutGroundBelowThePositionStaysAndSiteCStillTakesOffTheHeight)
{
    Start();
    EXPECT_EQ(SnapA(HarbourCar, OffTheGround), OffTheGround);
    CaptureLane(HarbourLane);
    EXPECT_EQ(SnapB(HarbourCar, OffTheGround), OffTheGround);
    EXPECT_EQ(SnapC(HarbourLane, OffTheGround, 1.5f), (Vector3 {150.0f, 5.5f, 20.0f}));
}

// Site B works on the lane that site 4 or site C took last.
TEST_F(LanewardSnapTest, SiteBUsesTheLaneTakenLast)
{
    StartWith(R"(<L><Level Index="2"><Road Name="MillRoad">
  <Behaviour Name="DisableTrafficGroundSnapping" Value="1"/></Road></Level></L>)");
    CaptureLane(MillLane);
    EXPECT_EQ(SnapB(HarbourCar, Above), Above);
    CaptureLane(HarbourLane);
    EXPECT_EQ(SnapB(MillCar, Above), Snapped);
    SnapC(MillLane, Above, 0.0f);
    EXPECT_EQ(SnapB(HarbourCar, Above), Above);
}

// At level 7 and beyond only the global behaviours count, and no road name is asked for.
TEST_F(LanewardSnapTest, OutsideTheStoryLevelsOnlyTheGlobalBehavioursCount)
{
    StartWith(R"(<L><Behaviour Name="DisableTrafficGroundSnapping" Value="true"/>
  <Behaviour Name="UTurnTolerance" Value="0.125"/>
  <Level Index="2"><Behaviour Name="DisableTrafficGroundSnapping" Value="false"/>
    <Intersection Name="HarbourCross"><Behaviour Name="UTurnTolerance" Value="0.3"/></Intersection></Level></L>)");
    for (int32_t level : {7, 8, -1}) {
        SetLevel(level);
        fk::ClearRoadNameLookups();
        EXPECT_EQ(LeftAlone(HarbourCar, HarbourLane), AllLeft) << level;
        EXPECT_EQ(fk::RoadNameLookups(), 0u) << level;
        EXPECT_EQ(PushedTolerance(Site::Tolerance1, HarbourCross), Bits(0.125f)) << level;
    }
    SetLevel(2);
    fk::ClearRoadNameLookups();
    EXPECT_EQ(LeftAlone(HarbourCar, HarbourLane), AllSnapped);
    EXPECT_EQ(fk::RoadNameLookups(), 3u);
}

// --- tolerance -----------------------------------------------------------------------------

TEST_F(LanewardTest, AnIntersectionOfALevelGetsItsToleranceAtEveryToleranceSite)
{
    StartWith(R"(<L><Level Index="2"><Intersection Name="HarbourCross">
  <Behaviour Name="UTurnTolerance" Value="0.3"/></Intersection></Level></L>)");
    SetLevel(2);
    for (Site site : ToleranceSites) {
        EXPECT_EQ(PushedTolerance(site, HarbourCross), Bits(0.3f));
        EXPECT_EQ(PushedTolerance(site, MillCross), DefaultToleranceBits);
    }
    SetLevel(1);
    for (Site site : ToleranceSites)
        EXPECT_EQ(PushedTolerance(site, HarbourCross), DefaultToleranceBits);
}

TEST_F(LanewardTest, ALevelsToleranceWinsOverTheGlobalOne)
{
    StartWith(R"(<L><Level Index="2"><Behaviour Name="UTurnTolerance" Value="0.2"/>
    <Intersection Name="MillCross"><Behaviour Name="UTurnTolerance" Value="0.4"/></Intersection></Level>
  <Behaviour Name="UTurnTolerance" Value="0.1"/></L>)");
    SetLevel(2);
    EXPECT_EQ(PushedTolerance(Site::Tolerance2, HarbourCross), Bits(0.2f));
    EXPECT_EQ(PushedTolerance(Site::Tolerance2, MillCross), Bits(0.4f));
    SetLevel(5);
    EXPECT_EQ(PushedTolerance(Site::Tolerance2, HarbourCross), Bits(0.1f));
    EXPECT_EQ(PushedTolerance(Site::Tolerance2, MillCross), Bits(0.1f));
}

// --- the game's state around each handler ----------------------------------------------------

void ExpectSame(
    const testbed::RegisterSnapshot& after, const testbed::RegisterSnapshot& before, bool stackPointer = true)
{
    EXPECT_EQ(after.Eax, before.Eax);
    EXPECT_EQ(after.Ecx, before.Ecx);
    EXPECT_EQ(after.Edx, before.Edx);
    EXPECT_EQ(after.Ebx, before.Ebx);
    if (stackPointer) {
        EXPECT_EQ(after.Esp, before.Esp);
    }
    EXPECT_EQ(after.Ebp, before.Ebp);
    EXPECT_EQ(after.Esi, before.Esi);
    EXPECT_EQ(after.Edi, before.Edi);
    EXPECT_EQ(after.Eflags, before.Eflags);
}

TEST_F(LanewardTest, SnapHandlersKeepEveryRegisterAndTheFlags)
{
    Start();
    SnapA(HarbourCar, Above);
    SnapB(HarbourCar, Above);
    SnapC(HarbourLane, Above, 1.0f);
    for (Site site : {Site::SnapA, Site::SnapB, Site::SnapC}) {
        SCOPED_TRACE(static_cast<int>(site));
        const testbed::TrafficRecord& record = RecordOf(site);
        ASSERT_EQ(record.ContinuationReached, 1);
        EXPECT_EQ(record.OriginalRan, 0);
        EXPECT_EQ(record.AtSite.Esp, testbed::TrafficStackTop(site));
        ExpectSame(record.AtContinuation, record.AtSite);
    }
    // The no-operation site after C left the height local alone.
    EXPECT_EQ(*Local<float>(Site::SnapC, 0x18), 1.0f);
}

// The game may come to a site with the direction flag set: the handlers clear it for their own
// calls and give it back as they found it.
TEST_F(LanewardTest, HandlersRunTheirCallsWithTheDirectionFlagClearAndPutItBack)
{
    Start();
    const size_t before = fk::CallsWithDirectionFlagSet();
    const size_t queries = fk::IntersectQueries();
    SnapA(HarbourCar, Above);
    CaptureLane(HarbourLane);
    SnapB(HarbourCar, Above);
    SnapC(HarbourLane, Above, 1.0f);
    for (Site site : ToleranceSites)
        PushedTolerance(site, MillCross);
    EXPECT_EQ(fk::IntersectQueries(), queries + 3);
    EXPECT_EQ(fk::CallsWithDirectionFlagSet(), before);
    for (Site site : testbed::TrafficSites) {
        SCOPED_TRACE(static_cast<int>(site));
        EXPECT_EQ(RecordOf(site).AtSite.Eflags & 0x400u, 0x400u);
        EXPECT_EQ(RecordOf(site).AtContinuation.Eflags, RecordOf(site).AtSite.Eflags);
    }
}

// The game's stack may lie at any 4-byte boundary at a site: the handlers' calls still find it
// aligned as our own code wants it.
TEST_F(LanewardTest, HandlersAlignTheStackForTheirCallsWhereverTheGamesStackLies)
{
    Start();
    struct Unskew {
        ~Unskew() { testbed::SetTrafficStackSkew(0); }
    } unskew;
    const size_t before = fk::CallsWithMisalignedStack();
    const size_t queries = fk::IntersectQueries();
    for (uint32_t skew : {0u, 4u, 8u, 12u}) {
        testbed::SetTrafficStackSkew(skew);
        EXPECT_EQ(SnapA(HarbourCar, Above), Snapped) << skew;
        CaptureLane(HarbourLane);
        EXPECT_EQ(SnapB(HarbourCar, Above), Snapped) << skew;
        EXPECT_EQ(SnapC(HarbourLane, Above, 1.0f), Snapped) << skew;
        for (Site site : ToleranceSites)
            EXPECT_EQ(PushedTolerance(site, MillCross), DefaultToleranceBits) << skew;
        EXPECT_EQ(RecordOf(Site::SnapA).AtSite.Esp % 16, (16 - skew) % 16);
    }
    EXPECT_EQ(fk::IntersectQueries(), queries + 12);
    EXPECT_EQ(fk::CallsWithMisalignedStack(), before);
}

// The handler does what the game's five bytes did: the game's own run and the patched one end
// in the same state, the pushed word included.
TEST_F(LanewardTest, TheLaneCaptureEndsAsTheGamesOwnCodeDoes)
{
    testbed::WriteTrafficSites(fk::Edition::English);
    CaptureLane(HarbourLane);
    const testbed::RegisterSnapshot game = RecordOf(Site::CaptureLane).AtContinuation;
    const uint32_t gamePushed = host::Read<uint32_t>(host::Ptr(game.Esp), 0);
    Start();
    CaptureLane(HarbourLane);
    const testbed::TrafficRecord& record = RecordOf(Site::CaptureLane);
    ASSERT_EQ(record.ContinuationReached, 1);
    ExpectSame(record.AtContinuation, game);
    EXPECT_EQ(record.AtContinuation.Esp, record.AtSite.Esp - 4);
    EXPECT_EQ(record.AtContinuation.Ecx, record.AtSite.Esp + 0x24);
    EXPECT_EQ(host::Read<uint32_t>(host::Ptr(record.AtContinuation.Esp), 0), gamePushed);
    EXPECT_EQ(gamePushed, record.AtSite.Eax);
}

TEST_F(LanewardTest, ToleranceHandlersPushInPlaceOfTheGameAndKeepEverythingElse)
{
    Start();
    for (Site site : ToleranceSites) {
        SCOPED_TRACE(static_cast<int>(site));
        EXPECT_EQ(PushedTolerance(site, MillCross), DefaultToleranceBits);
        const testbed::TrafficRecord& record = RecordOf(site);
        EXPECT_EQ(record.AtContinuation.Esp, record.AtSite.Esp - 4);
        ExpectSame(record.AtContinuation, record.AtSite, false);
    }
}

TEST_F(LanewardTest, UnpatchedTheGameRunsItsOwnCode)
{
    testbed::WriteTrafficSites(fk::Edition::English);
    EXPECT_EQ(SnapB(HarbourCar, Above), Above);
    EXPECT_EQ(RecordOf(Site::SnapB).OriginalRan, 1);
    SnapC(HarbourLane, Above, 1.0f);
    EXPECT_EQ(RecordOf(Site::SnapC).OriginalRan, 1);
    EXPECT_EQ(*Local<uint32_t>(Site::SnapC, 0x18), RecordOf(Site::SnapC).AtSite.Eax);
    for (Site site : ToleranceSites)
        EXPECT_EQ(PushedTolerance(site, HarbourCross), testbed::HostToleranceBits);
}

} // namespace
