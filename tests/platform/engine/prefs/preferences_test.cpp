/*
 * Checks Preferences as a typed map held in memory, and then what it passes on to its
 * PreferenceBackend. The first tests use no backend at all. The later ones hand over a
 * MockBackend, whose LoadAll supplies the starting values and whose other calls show which writes
 * and deletes get through. Since the backend is moved into Preferences, its expectations are set
 * before the move or through a raw pointer kept beside it.
 */
#include "platform/engine/prefs/preferences.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace engine {
namespace {

using ::testing::_;
using ::testing::Return;

class MockBackend : public PreferenceBackend {
 public:
  // The return type has its own brackets because its comma would otherwise split the macro's
  // arguments.
  MOCK_METHOD((std::vector<std::pair<std::string, PreferenceValue>>), LoadAll, (), (override));
  MOCK_METHOD(void, Upsert, (std::string_view key, const PreferenceValue& value), (override));
  MOCK_METHOD(void, Erase, (std::string_view key), (override));
  MOCK_METHOD(void, EraseAll, (), (override));
};

TEST(PreferencesTest, ReadsByTypeAndFallsBackToTheDefaultOnMismatch) {
  Preferences prefs;
  prefs.SetInt("Laps", 3);
  prefs.SetFloat("Volume", 0.5f);
  prefs.SetString("Name", "Kei");

  EXPECT_EQ(prefs.GetInt("Laps", 9), 3);
  EXPECT_EQ(prefs.GetFloat("Volume", 9), 0.5f);
  EXPECT_EQ(prefs.GetString("Name", "none"), "Kei");
  EXPECT_EQ(prefs.GetInt("laps", 9), 9) << "keys are case-sensitive";
  // Numbers aren't converted between types: the int 3 read as a float gives the default 9, not
  // 3.0.
  EXPECT_EQ(prefs.GetFloat("Laps", 9), 9);
  EXPECT_EQ(prefs.GetInt("Volume", 9), 9);
  EXPECT_EQ(prefs.GetString("Laps", "none"), "none");
  EXPECT_EQ(prefs.GetInt("Name", 9), 9);
  EXPECT_EQ(prefs.Get("Laps"), PreferenceValue(3));
  EXPECT_EQ(prefs.Get("Missing"), std::nullopt);

  prefs.SetString("Laps", "many");
  EXPECT_EQ(prefs.GetInt("Laps", 9), 9) << "a write of another type replaces the value";
  EXPECT_EQ(prefs.GetString("Laps"), "many");
}

TEST(PreferencesTest, KeysHasKeyAndDeletes) {
  Preferences prefs;
  prefs.SetInt("b", 1);
  prefs.SetInt("a", 1);
  prefs.SetInt("B", 1);
  prefs.SetString("", "empty keys are keys too");
  // Keys come out in byte order, so the empty key is first and capital B (66) stands before a
  // (97).
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"", "B", "a", "b"}));

  prefs.DeleteKey("b");
  // Deleting a key that isn't there does nothing. The size below is 4 - 1 = 3.
  prefs.DeleteKey("never there");
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_TRUE(prefs.HasKey("B"));
  EXPECT_EQ(prefs.size(), 3u);

  prefs.DeleteAll();
  EXPECT_TRUE(prefs.Keys().empty());
  EXPECT_EQ(prefs.GetInt("a", 7), 7);
}

TEST(PreferencesTest, StartsFromWhatTheBackendHolds) {
  auto backend = std::make_unique<MockBackend>();
  EXPECT_CALL(*backend, LoadAll())
      .WillOnce(Return(std::vector<std::pair<std::string, PreferenceValue>>{{"Laps", 4}, {"Name", "Kei"}}));
  Preferences prefs(std::move(backend));
  EXPECT_EQ(prefs.GetInt("Laps"), 4);
  EXPECT_EQ(prefs.GetString("Name"), "Kei");
}

struct WriteCase {
  const char* name;
  PreferenceValue first;
  PreferenceValue second;
  // Whether the second write must reach the backend. The first always does, as the key is new by
  // then.
  bool changes;
};

// A variant holds one alternative at a time, so exactly one of these branches writes.
void Write(Preferences& prefs, const PreferenceValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) prefs.SetInt("Key", *i);
  if (const auto* f = std::get_if<float>(&value)) prefs.SetFloat("Key", *f);
  if (const auto* s = std::get_if<std::string>(&value)) prefs.SetString("Key", *s);
}

TEST(PreferencesTest, OnlyWritesThatChangeAValueReachTheBackend) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Equality here means same type and same bits. A plain == would go wrong both ways: a NaN never
  // equals itself, so it would be written again each time, while 0.0 == -0.0 would lose the change
  // of sign. Int 1 and float 1.0 differ by type and are written.
  const WriteCase cases[] = {
      {"same int", 1, 1, false},
      {"other int", 1, 2, true},
      {"int to equal float", 1, 1.0f, true},
      {"float to equal int", 1.0f, 1, true},
      {"same float", 0.25f, 0.25f, false},
      {"same NaN", nan, nan, false},
      {"NaN with another payload", nan, std::bit_cast<float>(0x7fc00001u), true},
      {"zero to minus zero", 0.0f, -0.0f, true},
      {"same text", "a", "a", false},
      {"other text", "a", "A", true},
      {"text to empty", "a", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto backend = std::make_unique<MockBackend>();
    // Stays valid after the move below, because `prefs` owns the backend until the end of the loop
    // body.
    auto* mock = backend.get();
    // With no action given, the mock returns an empty list, so each case starts without keys.
    EXPECT_CALL(*mock, LoadAll());
    Preferences prefs(std::move(backend));
    EXPECT_CALL(*mock, Upsert("Key", _));
    Write(prefs, c.first);
    ::testing::Mock::VerifyAndClearExpectations(mock);

    // The first write's expectation has been verified and cleared by now, so this count covers the
    // second write alone.
    EXPECT_CALL(*mock, Upsert(_, _)).Times(c.changes ? 1 : 0);
    Write(prefs, c.second);
    ::testing::Mock::VerifyAndClearExpectations(mock);
    const auto held = prefs.Get("Key");
    ASSERT_TRUE(held);
    // The index is the variant's type, so a changed type must show in memory as well as in the
    // backend.
    EXPECT_EQ(held->index(), c.second.index());
  }
}

TEST(PreferencesTest, DeletesReachTheBackend) {
  auto backend = std::make_unique<MockBackend>();
  auto* mock = backend.get();
  EXPECT_CALL(*mock, LoadAll())
      .WillOnce(Return(std::vector<std::pair<std::string, PreferenceValue>>{{"a", 1}}));
  Preferences prefs(std::move(backend));

  // Expected once though the key is deleted twice: the second call finds nothing in memory and
  // must not reach the backend.
  EXPECT_CALL(*mock, Erase("a"));
  prefs.DeleteKey("a");
  prefs.DeleteKey("a");
  // By now there are no keys left, yet DeleteAll must still tell the backend to erase everything.
  EXPECT_CALL(*mock, EraseAll());
  prefs.DeleteAll();
}

}  // namespace
}  // namespace engine
