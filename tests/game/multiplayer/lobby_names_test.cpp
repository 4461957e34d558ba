// What a player may type as a nickname or a room name, and what the lobby says when it refuses.
#include "game/multiplayer/lobby_names.hpp"

#include <gtest/gtest.h>

namespace {

TEST(LobbyNames, TrimsAndRefusesWhatCannotBeShownSayingWhy) {
  struct Case {
    const char* typed;
    const char* kept;  // null: refused with `why`
    localization::Words why;
  };
  const Case cases[] = {
      {"Kim", "Kim", {}},
      {"  Kim\t ", "Kim", {}},
      {"Ki m", "Ki m", {}},
      {"sixteen_chars_ok", "sixteen_chars_ok", {}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       {}},  // sixteen characters of two bytes each
      {"", nullptr, {"lobby.nicknameEmpty"}},
      {"   ", nullptr, {"lobby.nicknameEmpty"}},
      {"seventeen_chars_x", nullptr, {"lobby.nicknameTooLong", {"16"}}},
      {"Ki\nm", nullptr, {"lobby.nicknameControl"}},
      {"Ki\x7Fm", nullptr, {"lobby.nicknameControl"}},
      {"Ki\xC2\x85m", nullptr, {"lobby.nicknameControl"}},
      {"Ki\xFFm", nullptr, {"lobby.nicknameNotText"}},
  };
  for (const Case& c : cases) {
    localization::Words why;
    const auto kept = lobby_names::Checked(c.typed, lobby_names::kNickname, why);
    if (c.kept) {
      EXPECT_EQ(kept, std::string(c.kept)) << c.typed;
    } else {
      EXPECT_FALSE(kept) << c.typed;
      EXPECT_EQ(why, c.why) << c.typed;
    }
  }
}

}  // namespace
