/*
 * Checks which addresses the application agrees to open and how they reach the system's opener.
 * The first group swaps in a recorder, so nothing really opens and whatever got through can be
 * compared. The second runs the system opener on a small shell script that writes down its
 * arguments, and since the script runs in its own time, the test polls for its output file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "platform/engine/display/display_fixture.hpp"

using namespace engine;

namespace {

class OpenUrlTest : public ::testing::Test, protected test::DisplayFixture {
 protected:
  // The raw pointer is taken before the move, because the application holds the recorder from then
  // on. The display fixture is a base class, so the engine and display already exist when app is
  // bound.
  OpenUrlTest() {
    auto recorder = std::make_unique<RecordingUrlOpener>();
    opener = recorder.get();
    app.SetUrlOpener(std::move(recorder));
  }
  Application& app = display.application();
  RecordingUrlOpener* opener = nullptr;
};

TEST_F(OpenUrlTest, RefusesAnythingButWellFormedWebAndMailAddresses) {
  // The entries fail in different ways: a scheme that is not web or mail, no scheme, an empty host
  // or recipient, missing slashes, characters that do not belong in an address, a broken percent
  // escape, and a length of 5020 characters.
  const std::vector<std::string> refused = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "JavaScript:alert(1)",
      "data:text/html,hello",
      "ftp://example.com/",
      "",
      "example.com",
      "-https://example.com",
      "https://",
      "https:///etc/passwd",
      "http:example.com",
      "mailto:",
      "https://example.com/`reboot`",
      "https://example.com/ ; rm -rf ~",
      "https://example.com/|sh",
      "https://example.com/\"$(id)\"",
      "https://example.com/\nsecond line",
      "https://example.com/%zz",
      "https://example.com/" + std::string(5000, 'a'),
  };
  LogCapture capture;
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(app.OpenURL(url));
  }
  EXPECT_TRUE(opener->opened().empty());
  // One warning for each refusal, the empty address included.
  EXPECT_EQ(capture.Count(LogLevel::Warning), refused.size());
  for (const LogLine& line : capture.lines()) {
    EXPECT_NE(line.text.find("OpenURL refused"), std::string::npos);
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << "a refused address must not forge log lines";
  }
}

TEST_F(OpenUrlTest, HandsWebAndMailAddressesToTheOpenerUnchanged) {
  const std::vector<std::string> accepted = {
      "https://example.com/cars?colour=red&size=2#top",
      "http://127.0.0.1:8080/",
      "HTTPS://EXAMPLE.COM/Store",
      "mailto:support@example.com?subject=Drift%20help",
  };
  for (const std::string& url : accepted) EXPECT_TRUE(app.OpenURL(url)) << url;
  // The comparison is exact, so the upper-case scheme and host must arrive as typed, not
  // normalised.
  EXPECT_EQ(opener->opened(), accepted);
}

TEST_F(OpenUrlTest, QuitEndsTheFrameLoop) {
  app.Quit();
  EXPECT_TRUE(e.quitRequested());
}

// The system opener, pointed at a script that writes down the arguments it was given.
class SystemOpenerTest : public ::testing::Test {
 protected:
  SystemOpenerTest() {
    std::filesystem::create_directories(dir);
    // The script writes the argument count and the first argument to a temporary file, then
    // renames it. The rename happens in one step, so a poll that finds the .out file finds it
    // complete.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    chmod(script.c_str(), 0700);
  }
  ~SystemOpenerTest() override { std::filesystem::remove_all(dir); }

  // Gives up after ten seconds and then returns an empty string, which fails the caller's
  // comparison instead of hanging the run.
  std::string WaitForArguments() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(script + ".out") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::stringstream text;
    text << std::ifstream(script + ".out").rdbuf();
    return text.str();
  }

  // The process id keeps test runs going on at the same time out of each other's directory. It
  // must be declared before script, whose initial value is built from it.
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                              ("sideways_opener_" + std::to_string(::getpid()));
  std::string script = (dir / "opener.sh").string();
};

TEST_F(SystemOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  const std::string marker = (dir / "pwned").string();
  // A shell reading this would run one of the touch commands and create the marker file.
  const std::string url = "https://example.com/?a=1&b=$(touch " + marker + ");c='x' | touch " + marker;
  SystemUrlOpener opener(script);
  ASSERT_TRUE(opener.Open(url));
  // The leading 1 is the argument count: the address was not split at its spaces.
  EXPECT_EQ(WaitForArguments(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(SystemOpener, AMissingProgramIsReportedNotFatal) {
  LogCapture capture;
  SystemUrlOpener opener("sideways-no-such-opener");
  EXPECT_FALSE(opener.Open("https://example.com/"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "sideways-no-such-opener"));
}

}  // namespace
