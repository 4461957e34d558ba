// What a player may type as a nickname or a room name, and what the lobby says when it refuses.
#include "game/multiplayer/lobby_names.hpp"

#include <gtest/gtest.h>

namespace {

TEST(LobbyNames, TrimsAndRefusesWhatCannotBeShownSayingWhy) {
  struct Case {
    const char* typed;
    const char* kept;  // null: refused with `why`
    const char* why;
  };
  const Case cases[] = {
      {"Kim", "Kim", ""},
      {"  Kim\t ", "Kim", ""},
      {"Ki m", "Ki m", ""},
      {"sixteen_chars_ok", "sixteen_chars_ok", ""},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       ""},  // sixteen characters of two bytes each
      {"", nullptr, "Nickname: type at least one letter"},
      {"   ", nullptr, "Nickname: type at least one letter"},
      {"seventeen_chars_x", nullptr, "Nickname: at most 16 characters"},
      {"Ki\nm", nullptr, "Nickname: no control characters (line breaks, tabs)"},
      {"Ki\x7Fm", nullptr, "Nickname: no control characters (line breaks, tabs)"},
      {"Ki\xC2\x85m", nullptr, "Nickname: no control characters (line breaks, tabs)"},
      {"Ki\xFFm", nullptr, "Nickname: holds bytes that are not text"},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto kept = lobby_names::Checked(c.typed, lobby_names::kMaxNicknameCharacters, "Nickname", why);
    if (c.kept) {
      EXPECT_EQ(kept, std::string(c.kept)) << c.typed;
    } else {
      EXPECT_FALSE(kept) << c.typed;
      EXPECT_EQ(why, c.why) << c.typed;
    }
  }
}

}  // namespace
