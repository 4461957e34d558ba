// The drift scorer on a car whose speed and drifting flag the test sets: a wheel-less controller on
// a weightless body, with the scene's gameplay manager present but idle (offline, no race).
#include "game/race/KZ_PlayerManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/assets.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "game/race/KZ_GameplayManager.hpp"

namespace {

// The simulated frame length that RunFor and Step are given, so one second of driving is 60
// frames.
constexpr float kFrame = 1.0f / 60.0f;
// Shared by the fixture's ignoreLayers mask and the ignored-layer row of kCollisions; the two have
// to agree for that row to test the mask.
constexpr int kIgnoredLayer = 9;

// Holds the car at a speed straight ahead, and says whether it drifts, every physics step.
class SlideScript : public engine::Component {
 public:
  bool drifting = false;
  float speedKmh = 50;

  // Also called when the test changes the speed, so that the controller reads it at the next step.
  void HoldSpeed() {
    // Speeds here are in km/h and the body wants metres per second: 50 / 3.6 is about 13.9.
    // Replacing the whole velocity also wipes out whatever sideways or vertical motion the last
    // step left.
    GetComponent<vehicle::VehicleController>()->rigidbody()->setVelocity(transform().forward() *
                                                                         (speedKmh / 3.6f));
  }
  void OnPhysicsStep() override {
    HoldSpeed();
    // The slide goes through the controller's own drift object, fed 0.5 or 0, and no flag is
    // written directly, so the scorer reads it as it would in a race.
    GetComponent<vehicle::VehicleController>()->drift.Update(engine().time().fixedDeltaTime(),
                                                             drifting ? 0.5f : 0.0f, speedKmh, 4);
  }
};

class ScorerTest : public ::testing::Test {
 protected:
  ScorerTest() {
    content::RegisterAssets(e);
    vehicle::PreferenceHelper::SetBool(e.preferences(), "Multiplayer", false);
    // Read before UseSettings replaces the cached settings object, so the crash clips come from
    // the registered assets. The test's own object starts with an empty clip list, which would
    // silence the rows that expect a crash sound.
    auto defaults = KZ_Settings::Instance();
    settings->crashedAudioClips = defaults->crashedAudioClips;
    settings->ignoreLayers = engine::LayerBit(kIgnoredLayer);
    UseSettings(settings);

    engine::GameObject& holder = e.CreateObject("Gameplay Manager");
    // The manager is added to an inactive object and disabled before the object wakes, so it
    // exists for the scorer to find but starts no race.
    holder.SetActive(false);
    manager = &holder.AddComponent<KZ_GameplayManager>();
    manager->setEnabled(false);
    holder.SetActive(true);

    scorer = &BuildCar("Car");
    car = scorer->CarController();
    script = scorer->GetComponent<SlideScript>();
    // The event is static and shared by all scorers, so the handler filters on this car; a second
    // car built by a test does not count. The handler captures this, hence the unsubscription in
    // the destructor.
    scoreEvent = KZ_PlayerManager::OnDriftScoreAchieved.Subscribe([this](KZ_PlayerManager* p) {
      if (p == scorer) ++banked;
    });
  }
  ~ScorerTest() override { KZ_PlayerManager::OnDriftScoreAchieved.Unsubscribe(scoreEvent); }

  // Puts the object in the engine's per-class cache. Call it before BuildCar for a car that is to
  // use those settings, as the constructor and the empty clip list test do.
  void UseSettings(std::shared_ptr<const KZ_Settings> s) {
    e.Get<engine::Resources>().ClassCache(typeid(KZ_Settings)) = std::move(s);
  }

  // Assembles the car while its root is inactive, so that the body, controller, script and scorer
  // are all in place before any of them wakes. With no gravity, drag or downforce, nothing but
  // SlideScript sets the speed.
  KZ_PlayerManager& BuildCar(const std::string& name) {
    engine::GameObject& root = e.CreateObject(name);
    root.SetActive(false);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    root.AddComponent<engine::BoxCollider>();
    auto& controller = root.AddComponent<vehicle::VehicleController>();
    controller.airDrag = 0;
    controller.downforce = 0;
    root.AddComponent<SlideScript>();
    auto& made = KZ_PlayerManager::AddTo(root);
    root.SetActive(true);
    return made;
  }

  // Runs on from the current state without resetting anything, so successive calls form one
  // continuous drive.
  void Drive(bool drifting, float speedKmh, double seconds) {
    script->drifting = drifting;
    script->speedKmh = speedKmh;
    script->HoldSpeed();
    e.RunFor(seconds, kFrame);
  }

  // Builds a collision with a single contact, to be handed straight to OnCollisionEnter without
  // any physics contact taking place.
  engine::Collision Hit(engine::Vec3 relativeVelocity, engine::Vec3 normal, engine::GameObject& other) {
    engine::Collision hit;
    hit.gameObject = &other;
    hit.relativeVelocity = relativeVelocity;
    hit.contacts.push_back({.point = {}, .normal = normal});
    return hit;
  }

  // Owns the manager, the cars and their components; the raw pointers below only refer to them.
  engine::Engine e;
  std::shared_ptr<KZ_Settings> settings = std::make_shared<KZ_Settings>();
  KZ_GameplayManager* manager = nullptr;
  KZ_PlayerManager* scorer = nullptr;
  vehicle::VehicleController* car = nullptr;
  SlideScript* script = nullptr;
  engine::SubscriptionId scoreEvent = 0;
  int banked = 0;
};

// --- slides -------------------------------------------------------------------------------------

struct Leg {
  bool drifting;
  float speedKmh;
  double seconds;
};

struct SlideCase {
  const char* name;
  std::vector<Leg> legs;
  int banked;
  // State after the last leg: totals are what has been banked, currentPoints is what is still at
  // risk, and slideTime is the accumulator, which the scorer keeps in totalDriftTime.
  float totalPoints, currentPoints, totalCoins, slideTime;
};

// With the default settings: nothing for the first second of a slide, then 200 points and 10 coins
// a second; a stopped slide is banked once the accumulator, at most 2.5, falls below 1.
const SlideCase kSlides[] = {
    {"ShortSlideScoresNothing", {{true, 50, 0.9}, {false, 50, 2}}, 0, 0, 0, 0, 0},
    {"ScoredSlideIsBankedOnceAfterItsGrace", {{true, 50, 2}, {false, 50, 2}}, 1, 200, 0, 10, 0},
    {"BelowTheSpeedLimitTheAccumulatorFalls", {{true, 50, 0.5}, {true, 30, 0.3}}, 0, 0, 0, 0, 0.2f},
    {"FlagClearTheAccumulatorFalls", {{true, 50, 0.5}, {false, 50, 0.3}}, 0, 0, 0, 0, 0.2f},
    {"NewSlideWithinTheGraceContinuesTheCombo",
     {{true, 50, 2}, {false, 50, 0.5}, {true, 50, 1}},
     0,
     0,
     400,
     0,
     2.5f},
};

class SlideTable : public ScorerTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTable, PointsCoinsAndBanking) {
  const SlideCase& c = GetParam();
  // The accumulator carries over between legs. In the combo case 2 s of sliding gives 2.0 and 200
  // points, 0.5 s off lowers it to 1.5, which is still above 1, and another second scores from its
  // first frame: 400 points, accumulator 2.5, nothing banked.
  for (const Leg& leg : c.legs) Drive(leg.drifting, leg.speedKmh, leg.seconds);
  // One frame's worth either way: the slide starts scoring on the frame the accumulator reaches 1.
  EXPECT_EQ(banked, c.banked);
  // At 200 points and 10 coins a second, one frame is worth 3.3 points and 0.17 coins, so the
  // tolerances admit one frame of difference but not two.
  EXPECT_NEAR(scorer->totalDriftPoints, c.totalPoints, 4);
  EXPECT_NEAR(scorer->currentDriftPoints, c.currentPoints, 4);
  EXPECT_NEAR(scorer->totalDriftCoins, c.totalCoins, 0.2f);
  EXPECT_NEAR(scorer->totalDriftTime, c.slideTime, 1e-3f);
  EXPECT_EQ(scorer->currentMP, 1);
}

INSTANTIATE_TEST_SUITE_P(Scorer, SlideTable, ::testing::ValuesIn(kSlides),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScorerTest, BanksInTheFrameTheAccumulatorFirstDropsBelowDriftTime) {
  Drive(true, 50, 2);
  script->drifting = false;
  float previousTime = scorer->totalDriftTime;
  // Stepping singly keeps the accumulator from the frame before the bank, which brackets the
  // threshold. From about 2.0 it needs roughly 60 frames to fall below 1; the limit of 120 stops
  // the loop if banking never happens.
  for (int frame = 0; frame < 120 && banked == 0; ++frame) {
    previousTime = scorer->totalDriftTime;
    e.Step(kFrame);
  }
  ASSERT_EQ(banked, 1);
  EXPECT_GE(previousTime, 1.0f);
  EXPECT_LT(scorer->totalDriftTime, 1.0f);
  EXPECT_GT(scorer->totalDriftPoints, 190);
  EXPECT_EQ(scorer->currentDriftPoints, 0);
  EXPECT_EQ(scorer->currentDriftCoins, 0);
  // Unlike the current points and coins, the distance is not cleared by banking. 13.9 m/s for 2 s
  // is about 27.8 m.
  EXPECT_GT(scorer->totalDriftDistance, 25) << "about 2 s at 50 km/h";
}

// The rates use the multiplier the previous frame left.
struct RateCase {
  float points;
  int32_t multiplier;
  // Points run at 200 times the multiplier, while coins match 10 divided by it with the fraction
  // dropped: 10 / 3 gives 3 and 10 / 4 gives 2. The 0.05 tolerance in the test would reject 3.33
  // or 2.5.
  float pointsPerSecond, coinsPerSecond;
};

class RateTable : public ScorerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTable, CoinsFallAsTheMultiplierRises) {
  const RateCase& c = GetParam();
  scorer->currentDriftPoints = c.points;
  scorer->currentMP = c.multiplier;
  // Starts at the accumulator's ceiling, so the whole second scores instead of being spent
  // reaching 1.
  scorer->totalDriftTime = 2.5f;
  Drive(true, 50, 1);
  EXPECT_EQ(scorer->currentMP, c.multiplier);
  EXPECT_NEAR(scorer->currentDriftPoints - c.points, c.pointsPerSecond, c.pointsPerSecond / 50);
  EXPECT_NEAR(scorer->currentDriftCoins, c.coinsPerSecond, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Scorer, RateTable,
                         ::testing::Values(RateCase{20000, 10, 2000, 1}, RateCase{3000, 3, 600, 3},
                                           RateCase{5000, 4, 800, 2}));

TEST_F(ScorerTest, MultiplierNeverFallsWhilePointsGrowAndResetsWhenBanked) {
  script->drifting = true;
  int32_t highest = 1;
  // Runs past the 20000 points at which RateTable uses multiplier 10; the 40 s limit ends the loop
  // if scoring stalls.
  while (scorer->currentDriftPoints < 21000 && e.time().time() < 40) {
    e.Step(kFrame);
    ASSERT_GE(scorer->currentMP, highest) << "at " << scorer->currentDriftPoints << " points";
    highest = scorer->currentMP;
  }
  EXPECT_EQ(scorer->currentMP, 10);
  // The long slide left the accumulator at its 2.5 ceiling, so it drops below 1 after about 1.5 s,
  // inside these 2 s.
  Drive(false, 50, 2);
  EXPECT_EQ(banked, 1);
  EXPECT_EQ(scorer->currentMP, 1);
}

TEST_F(ScorerTest, StandsStillWithoutAManagerOrWithoutControl) {
  // The order matters: the manager is destroyed for good, so that gate comes last, and control is
  // handed back first to leave the missing manager as the sole reason for standing still.
  for (const char* gate : {"no control", "no manager"}) {
    SCOPED_TRACE(gate);
    if (std::string(gate) == "no manager") {
      car->canControl = true;
      e.Destroy(&manager->gameObject());
      e.Step(kFrame);
    } else {
      car->canControl = false;
    }
    const float slideTime = scorer->totalDriftTime, distance = scorer->totalDriftDistance;
    Drive(true, 50, 2);
    EXPECT_EQ(scorer->totalDriftTime, slideTime);
    EXPECT_EQ(scorer->totalDriftDistance, distance);
  }
}

// --- collisions -----------------------------------------------------------------------------------

struct CollisionCase {
  const char* name;
  float points;
  // Impact is judged along the normal, not by speed alone: 8 head-on resets the slide, while 20 at
  // right angles to the normal amounts to 0. A landing, with its normal pointing up, changes
  // nothing even at 20.
  engine::Vec3 relativeVelocity, normal;
  int otherLayer;
  bool resets, sound;
};

const CollisionCase kCollisions[] = {
    {"TenPointsResetWithoutSound", 10, {8, 0, 0}, {1, 0, 0}, 0, true, false},
    {"TenAndAHalfPointsPlayTheCrash", 10.5f, {8, 0, 0}, {1, 0, 0}, 0, true, true},
    {"SlowKnockChangesNothing", 500, {4.9f, 0, 0}, {1, 0, 0}, 0, false, false},
    {"FastKnockOnAnIgnoredLayerChangesNothing", 500, {20, 0, 0}, {1, 0, 0}, kIgnoredLayer, false, false},
    {"LandingFromAboveCountsForNothing", 500, {0, -20, 0}, {0, 1, 0}, 0, false, false},
    {"GlancingScrapeCountsForNothing", 500, {20, 0, 0}, {0, 0, 1}, 0, false, false},
};

class CollisionTable : public ScorerTest, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(CollisionTable, ImpactStrengthDecides) {
  const CollisionCase& c = GetParam();
  engine::GameObject& wall = e.CreateObject("Wall");
  wall.setLayer(c.otherLayer);
  scorer->currentDriftPoints = c.points;
  scorer->currentDriftCoins = 7;
  scorer->totalDriftTime = 1.5f;
  std::vector<float> crashes;
  const auto heard = KZ_PlayerManager::OnSlideCrashed.Subscribe([&](KZ_PlayerManager* p, float lost) {
    EXPECT_EQ(p, scorer);
    crashes.push_back(lost);
  });
  scorer->OnCollisionEnter(Hit(c.relativeVelocity, c.normal, wall));
  // The handler refers to the local crashes vector, so it must be gone before the test returns.
  KZ_PlayerManager::OnSlideCrashed.Unsubscribe(heard);
  EXPECT_EQ(crashes, c.resets ? std::vector<float>{c.points} : std::vector<float>{}) << "the points it threw away";
  EXPECT_EQ(scorer->currentDriftPoints, c.resets ? 0 : c.points);
  EXPECT_EQ(scorer->totalDriftTime, c.resets ? 0 : 1.5f);
  EXPECT_EQ(scorer->currentDriftCoins, 7) << "coins stay for the next bank";
  engine::GameObject* sound = e.FindObject("Crashed SFX");
  EXPECT_EQ(sound != nullptr, c.sound);
  if (sound) {
    // The sound hangs two levels below the car, under a holder object that is the car's child.
    EXPECT_EQ(sound->transform().parent()->parent(), &scorer->transform());
  }
}

INSTANTIATE_TEST_SUITE_P(Scorer, CollisionTable, ::testing::ValuesIn(kCollisions),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScorerTest, EmptyCrashClipListPlaysNothingAndSaysSo) {
  auto silent = std::make_shared<KZ_Settings>();
  UseSettings(silent);
  KZ_PlayerManager& quiet = BuildCar("Quiet Car");
  engine::LogCapture log;
  // Both knocks must clear the points although there is no clip to play, yet the warning is
  // expected once, not once per knock.
  for (int knock = 0; knock < 2; ++knock) {
    quiet.currentDriftPoints = 500;
    quiet.OnCollisionEnter(Hit({20, 0, 0}, {1, 0, 0}, e.CreateObject("Wall")));
    EXPECT_EQ(quiet.currentDriftPoints, 0);
  }
  EXPECT_EQ(e.FindObject("Crashed SFX"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("crashedAudioClips"));
}

TEST_F(ScorerTest, CoinsKeptThroughACollisionCountInTheSubTotal) {
  Drive(true, 50, 2);
  const float firstSlide = scorer->currentDriftCoins;
  EXPECT_NEAR(firstSlide, 10, 0.2f);
  scorer->OnCollisionEnter(Hit({20, 0, 0}, {1, 0, 0}, e.CreateObject("Wall")));
  // The knock also emptied the accumulator, so the first second earns nothing again and the last
  // half second gives 100 points and 5 coins, on top of the 10 coins that were kept.
  Drive(true, 50, 1.5);
  EXPECT_EQ(scorer->totalDriftCoins, 0) << "not banked yet";
  EXPECT_NEAR(scorer->SubTotalCoins(), firstSlide + 5, 0.2f);
  EXPECT_NEAR(scorer->SubTotalPoints(), 100, 4) << "the first slide's points went with the knock";
}

// --- stream and ground ----------------------------------------------------------------------------

TEST_F(ScorerTest, StreamsCurrentThenTotalPointsAsFloats) {
  // Two different values, so that a swapped order would fail the comparison.
  scorer->currentDriftPoints = 12.5f;
  scorer->totalDriftPoints = 3000;
  network::ValueList values;
  network::Stream out = network::Stream::ForWriting(values);
  scorer->OnSerializeView(out, {});
  EXPECT_EQ(values, (network::ValueList{12.5f, 3000.0f}));
}

TEST(ScorerGround, SetsTheCarOnItsWheelsOrLeavesItWhenNoGroundIsNear) {
  for (float startHeight : {3.0f, 20.0f}) {
    SCOPED_TRACE(startHeight);
    engine::Engine e;
    content::RegisterAssets(e);
    e.CreateObject("Ground").AddComponent<engine::BoxCollider>(engine::Vec3{50, 1, 50});
    engine::GameObject& root = e.CreateObject("Coupe");
    root.SetActive(false);
    // Set before activation, because the scorer settles the car when it wakes; the height is
    // checked without a single engine step, so gravity has no part in it.
    root.transform().setPosition({0, startHeight, 0});
    const vehicle::CarSpec plan;
    vehicle::BuildStandardCar(root, plan);
    KZ_PlayerManager::AddTo(root);
    root.SetActive(true);
    // The ground's top is at 0.5; the wheel hangs half its travel.
    const float onWheels = 0.5f + plan.chassisHeight;
    EXPECT_NEAR(root.transform().position().y, startHeight < 10 ? onWheels : startHeight, 1e-4f);
  }
}

}  // namespace
