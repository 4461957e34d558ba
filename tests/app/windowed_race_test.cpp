// Runs the built game in a window, as a player would, and checks that its screenshot shows a race:
// sky above, ground below, the red car in the lower middle and the HUD's labels in their corners.
// The picture checks go by hue and contrast, not exact colours, so lighting changes do not break
// them; synthetic pictures show that each one fails where its part is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sideways_process_support.hpp"
#include "content/ui_theme.hpp"
#include "game/scene_indices.hpp"
#include "support/ppm_file.hpp"

namespace {

// --- the picture -------------------------------------------------------------------------------

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // rows from the top

  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                            static_cast<size_t>(x)]; }
  void Set(int x, int y, Rgb c) { pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                         static_cast<size_t>(x)] = c; }
};

// A part of the picture, as fractions of its size or in pixels: [x0, x1) x [y0, y1).
struct Box {
  int x0, y0, x1, y1;
};

Box Band(const Picture& p, double fromX, double toX, double fromY, double toY) {
  return {static_cast<int>(fromX * p.width), static_cast<int>(fromY * p.height), static_cast<int>(toX * p.width),
          static_cast<int>(toY * p.height)};
}

// The game's screenshot as a picture. Empty when unreadable.
Picture ReadPicture(const std::filesystem::path& path) {
  const test_support::PpmImage image = test_support::ReadPpm(path);
  Picture p{image.width, image.height, {}};
  const std::vector<unsigned char>& bytes = image.bytes;
  for (size_t i = 0; i < bytes.size(); i += 3) p.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return p;
}

// --- what the checks measure ---------------------------------------------------------------------

int Luma(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// How far blue stands above the other two, as a share of blue: about 0.3 for a clear sky, below 0 for
// grey or brown ground.
double Blueness(Rgb c) { return (c.b - std::max(c.r, c.g)) / static_cast<double>(std::max(1, c.b)); }

double Distance(Rgb a, Rgb b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

// Channel by channel median: the HUD's few pixels in a band do not move it.
Rgb Median(const Picture& p, Box box) {
  std::vector<int> channel[3];
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const Rgb c = p.At(x, y);
      channel[0].push_back(c.r);
      channel[1].push_back(c.g);
      channel[2].push_back(c.b);
    }
  if (channel[0].empty()) return {};
  int out[3];
  for (int i = 0; i < 3; ++i) {
    auto middle = channel[i].begin() + static_cast<std::ptrdiff_t>(channel[i].size() / 2);
    std::nth_element(channel[i].begin(), middle, channel[i].end());
    out[i] = *middle;
  }
  return {out[0], out[1], out[2]};
}

size_t DistinctColours(const Picture& p, Box box) {
  std::set<int> seen;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const Rgb c = p.At(x, y);
      seen.insert((c.r << 16) | (c.g << 8) | c.b);
    }
  return seen.size();
}

// Above the horizon, clear of the HUD's corners.
Box SkyBand(const Picture& p) { return Band(p, 0.2, 0.8, 0.0, 0.25); }
// Below the car and everything else on the road.
Box GroundBand(const Picture& p) { return Band(p, 0.0, 1.0, 0.85, 1.0); }
// Where the chase camera keeps the car.
Box CarArea(const Picture& p) { return Band(p, 0.3, 0.7, 0.45, 0.95); }

// --- the checks ----------------------------------------------------------------------------------

// Bluish, lighter or darker from top to bottom, and with many shades.
bool ShowsSky(const Picture& p, std::string& why) {
  const Box band = SkyBand(p);
  const int rows = band.y1 - band.y0;
  const Rgb top = Median(p, {band.x0, band.y0, band.x1, band.y0 + rows / 5});
  const Rgb bottom = Median(p, {band.x0, band.y1 - rows / 5, band.x1, band.y1});
  const Rgb whole = Median(p, band);
  const size_t shades = DistinctColours(p, band);
  std::ostringstream out;
  out << "sky band median " << whole.r << "," << whole.g << "," << whole.b << " (blueness " << Blueness(whole)
      << "), top-to-bottom change " << Distance(top, bottom) << ", " << shades << " colours";
  why = out.str();
  return Blueness(whole) > 0.1 && Distance(top, bottom) > 12 && shades >= 24;
}

// Not bluish, and far from the sky's colour.
bool ShowsGround(const Picture& p, std::string& why) {
  const Rgb ground = Median(p, GroundBand(p));
  const Rgb sky = Median(p, SkyBand(p));
  std::ostringstream out;
  out << "ground band median " << ground.r << "," << ground.g << "," << ground.b << " (blueness "
      << Blueness(ground) << "), " << Distance(ground, sky) << " from the sky";
  why = out.str();
  return Blueness(ground) < 0.05 && Distance(ground, sky) > 40;
}

bool Reddish(Rgb c) { return c.r >= 60 && c.r >= 2 * c.g && c.r >= 2 * c.b; }

// One connected patch of red taking a part of the lower middle, not all of it.
bool ShowsCar(const Picture& p, std::string& why) {
  const Box area = CarArea(p);
  const int w = area.x1 - area.x0, h = area.y1 - area.y0;
  std::vector<char> red(static_cast<size_t>(w) * static_cast<size_t>(h));
  size_t redCount = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Reddish(p.At(area.x0 + x, area.y0 + y))) {
        red[static_cast<size_t>(y * w + x)] = 1;
        ++redCount;
      }
  size_t largest = 0;
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (red[static_cast<size_t>(start)] != 1) continue;
    size_t size = 0;
    stack.assign(1, start);
    red[static_cast<size_t>(start)] = 2;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++size;
      const int x = i % w, y = i / w;
      for (const int next : {x > 0 ? i - 1 : -1, x + 1 < w ? i + 1 : -1, y > 0 ? i - w : -1,
                             y + 1 < h ? i + w : -1})
        if (next >= 0 && red[static_cast<size_t>(next)] == 1) {
          red[static_cast<size_t>(next)] = 2;
          stack.push_back(next);
        }
    }
    largest = std::max(largest, size);
  }
  const double all = static_cast<double>(w) * h;
  std::ostringstream out;
  out << redCount << " reddish pixels in the lower middle, the largest patch " << largest << " of " << all;
  why = out.str();
  return largest >= 0.005 * all && redCount <= 0.6 * all;
}

// Short bright runs along the rows with darker pixels on both sides, as the strokes of text make;
// smooth clouds and flat panels make none.
int TextStrokes(const Picture& p, Box box) {
  int strokes = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1;) {
      if (Luma(p.At(x, y)) < 200) {
        ++x;
        continue;
      }
      int end = x, peak = 0;
      for (; end < box.x1 && Luma(p.At(end, y)) >= 200; ++end) peak = std::max(peak, Luma(p.At(end, y)));
      // Two pixels out, past the edge's smoothing.
      const int before = x >= 2 ? Luma(p.At(x - 2, y)) : 255;
      const int after = end + 1 < p.width ? Luma(p.At(end + 1, y)) : 255;
      if (end - x <= 12 && std::max(before, after) < peak - 60) ++strokes;
      x = end;
    }
  }
  return strokes;
}

// Where the race HUD puts its labels, on a 1920 x 1080 canvas scaled to the window.
struct HudLabel {
  const char* name;
  Box reference;  // in canvas pixels from the top left
  int strokes;    // at least this many in a run of the game
};
const HudLabel kHudLabels[] = {
    {"timer", {1580, 40, 1880, 100}, 60},  // "01:36:96", right-aligned in the top-right corner
    {"coins", {40, 40, 340, 90}, 8},       // "0" at the left of the top-left corner
};

Box OnPicture(const Picture& p, Box reference) {
  const double sx = p.width / 1920.0, sy = p.height / 1080.0;
  return {static_cast<int>(reference.x0 * sx), static_cast<int>(reference.y0 * sy),
          static_cast<int>(std::ceil(reference.x1 * sx)), static_cast<int>(std::ceil(reference.y1 * sy))};
}

bool ShowsHudText(const Picture& p, std::string& why) {
  bool all = true;
  why.clear();
  for (const HudLabel& label : kHudLabels) {
    const int strokes = TextStrokes(p, OnPicture(p, label.reference));
    why += std::string(label.name) + ": " + std::to_string(strokes) + " text strokes; ";
    all = all && strokes >= label.strokes;
  }
  return all;
}

// --- synthetic pictures ------------------------------------------------------------------------

Picture Flat(Rgb c) { return {1280, 720, std::vector<Rgb>(1280 * 720, c)}; }

void Fill(Picture& p, Box box, Rgb c) {
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) p.Set(x, y, c);
}

// Sky from deep to pale blue over the whole picture.
Picture SkyOnly() {
  Picture p = Flat({});
  for (int y = 0; y < p.height; ++y) {
    const double t = y / static_cast<double>(p.height);
    Fill(p, {0, y, p.width, y + 1},
         {static_cast<int>(90 + 110 * t), static_cast<int>(140 + 80 * t), static_cast<int>(215 + 35 * t)});
  }
  return p;
}

Picture RaceLike(bool withCar, bool withText) {
  Picture p = SkyOnly();
  // The sky's sun-facing side is a little warmer: more shades along each row too.
  for (int y = 0; y < 210; ++y)
    for (int x = 0; x < p.width; ++x) {
      Rgb c = p.At(x, y);
      c.r += x * 20 / p.width;
      p.Set(x, y, c);
    }
  Fill(p, {0, 330, p.width, p.height}, {82, 78, 74});
  if (withCar) {
    Fill(p, {580, 380, 700, 445}, {165, 25, 20});
    Fill(p, {535, 445, 745, 565}, {210, 28, 22});
  }
  if (withText) {
    for (const HudLabel& label : kHudLabels) {
      const Box box = OnPicture(p, label.reference);
      for (int x = box.x1 - 100; x < box.x1 - 4; x += 8) Fill(p, {x, box.y0 + 6, x + 3, box.y1 - 6}, {250, 250, 250});
    }
  }
  return p;
}

using Check = std::function<bool(const Picture&, std::string&)>;

struct PictureCase {
  const char* name;
  Picture picture;
  bool sky, ground, car, text;
};

TEST(RacePictureChecks, EachFailsWhereItsPartIsMissing) {
  const PictureCase cases[] = {
      {"race", RaceLike(true, true), true, true, true, true},
      {"black", Flat({0, 0, 0}), false, false, false, false},
      {"grey", Flat({128, 128, 128}), false, false, false, false},
      {"blue", Flat({100, 150, 220}), false, false, false, false},
      {"red", Flat({210, 28, 22}), false, false, false, false},
      {"sky only", SkyOnly(), true, false, false, false},
      {"no car", RaceLike(false, true), true, true, false, true},
      {"no HUD", RaceLike(true, false), true, true, true, false},
  };
  const std::pair<const char*, Check> checks[] = {
      {"sky", ShowsSky}, {"ground", ShowsGround}, {"car", ShowsCar}, {"HUD text", ShowsHudText}};
  for (const PictureCase& c : cases) {
    const bool expected[] = {c.sky, c.ground, c.car, c.text};
    for (size_t i = 0; i < std::size(checks); ++i) {
      std::string why;
      EXPECT_EQ(checks[i].second(c.picture, why), expected[i]) << c.name << ", " << checks[i].first << ": " << why;
    }
  }
}

TEST(RacePictureChecks, ReadsTheBinaryPpmTheGameWrites) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "windowed_race_ppm_test.ppm";
  {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n2 1\n255\n";
    out.write("\x0a\x14\x1e\xff\x00\x80", 6);
  }
  const Picture p = ReadPicture(path);
  ASSERT_EQ(p.width, 2);
  ASSERT_EQ(p.height, 1);
  EXPECT_EQ(p.At(0, 0).g, 20);
  EXPECT_EQ(p.At(1, 0).r, 255);
  EXPECT_EQ(p.At(1, 0).b, 128);
  std::filesystem::remove(path);
  EXPECT_EQ(ReadPicture(path).width, 0);  // missing
}

// --- the game in a window ------------------------------------------------------------------------

class WindowedRace : public app_test::SidewaysProcess {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "DISPLAY is not set: no display to open the game's window on";
    headless_ = false;
    SidewaysProcess::SetUp();
  }
};

TEST_F(WindowedRace, ScreenshotShowsSkyGroundTheCarAndTheHud) {
  // A fresh profile's car is grey: the player has painted it red (the stored colour 1, 0.1, 0.1, 1).
  const std::filesystem::path paint = dir_ / "paint.txt";
  std::ofstream(paint) << "set string CoupeBodyColor \"AAAAgD/NzMw9zczMPQAAgD8=\"\nquit\n";
  headless_ = true;
  ASSERT_EQ(Sideways({"--script", paint.string()}).status, 0);
  headless_ = false;

  const std::filesystem::path shot = dir_ / "race.ppm";
  const app_test::ChildRun run =
      Sideways({"--race", "11", "--countdown", "off", "--seconds", "4", "--screenshot", shot.string(), "--screenshot-at", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture p = ReadPicture(shot);
  ASSERT_GT(p.width, 0) << "no readable screenshot at " << shot << "; " << run.err;
  const std::pair<const char*, Check> checks[] = {
      {"sky", ShowsSky}, {"ground", ShowsGround}, {"car", ShowsCar}, {"HUD text", ShowsHudText}};
  for (const auto& [name, check] : checks) {
    std::string why;
    EXPECT_TRUE(check(p, why)) << name << ": " << why;
  }
}

}  // namespace

namespace {

// The first frame with the track on it, not the bare black one drawn before the track has loaded.
TEST_F(WindowedRace, ScreenshotAtZeroSavesTheFirstFrame) {
  const std::filesystem::path shot = dir_ / "first.ppm";
  const app_test::ChildRun run =
      Sideways({"--race", "10", "--seconds", "0.5", "--screenshot", shot.string(), "--screenshot-at", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture p = ReadPicture(shot);
  ASSERT_GT(p.width, 0) << "no readable screenshot at " << shot << "; " << run.err;
  for (const auto& [name, check] : {std::pair<const char*, Check>{"sky", ShowsSky}, {"ground", ShowsGround}}) {
    std::string why;
    EXPECT_TRUE(check(p, why)) << name << ": " << why;
  }
}

}  // namespace

namespace {

TEST_F(WindowedRace, AnUnreachableRelayIsSaidInTheWindowWithAWayBack) {
  const std::filesystem::path shot = dir_ / "relay.ppm";
  const std::string report = (dir_ / "relay.json").string();
  // Nothing listens on port 1; the relay is given up after 5 s, and the window stays.
  const app_test::ChildRun run = Sideways(
      {"--online", "127.0.0.1:1", "--seconds", "12", "--screenshot", shot.string(), "--report", report});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("cannot reach the relay at 127.0.0.1:1"), std::string::npos) << run.err;
  std::ifstream in(report);
  EXPECT_GE(nlohmann::json::parse(in)["game"]["time"].get<double>(), 11.9) << "the run went on after the failure";
  // The notice's back button: a bar in the theme's button face across the middle of the lower half.
  const Picture p = ReadPicture(shot);
  ASSERT_GT(p.width, 0) << run.err;
  const Box button = Band(p, 0.45, 0.55, 0.65, 0.75);
  const engine::Color face = content::LookOf(content::ButtonStyle::Normal).face.fill;
  const auto near = [](int seen, float wanted) { return std::abs(static_cast<float>(seen) - wanted * 255) < 12; };
  int faced = 0;
  for (int y = button.y0; y < button.y1; ++y)
    for (int x = button.x0; x < button.x1; ++x) {
      const Rgb c = p.At(x, y);
      faced += near(c.r, face.r) && near(c.g, face.g) && near(c.b, face.b);
    }
  EXPECT_GT(faced, (button.x1 - button.x0) * (button.y1 - button.y0) / 3);
}

// The notice's BACK, clicked as a player does, takes the run to the main menu.
TEST_F(WindowedRace, TheUnreachableRelayNoticesBackButtonLoadsTheMenu) {
  const std::filesystem::path script = dir_ / "relay_back.txt";
  std::ofstream(script) << "wait up to 10 for active \"Online Notice/Notice Panel/Back Button\"\n"
                           "expect text \"Online Notice/Notice Panel/Back Button/Caption\" = \"BACK\"\n"
                           "click \"Back Button\"\n"
                           "wait up to 5 for active \"Credits Button\"\n"
                           "quit\n";
  const std::string report = (dir_ / "relay_back.json").string();
  const app_test::ChildRun run =
      Sideways({"--online", "127.0.0.1:1", "--script", script.string(), "--report", report});
  EXPECT_EQ(run.status, 1) << "the run could not go online; " << run.err;
  EXPECT_EQ(run.err.find("relay_back.txt:"), std::string::npos) << "a script line failed: " << run.err;
  std::ifstream in(report);
  const nlohmann::json ran = nlohmann::json::parse(in);
  EXPECT_EQ(ran["scene"]["index"].get<int>(), scenes::kMenu);
}

// While no relay answers, the connecting notice's CANCEL drops the attempt and loads the menu at
// once, and the run stays there: the attempt's end is no failure.
TEST_F(WindowedRace, TheConnectingNoticesCancelDropsTheAttemptAndLoadsTheMenu) {
  const std::filesystem::path script = dir_ / "relay_cancel.txt";
  std::ofstream(script) << "wait up to 2 for active \"Online Notice/Notice Panel/Cancel Button\"\n"
                           "expect text \"Online Notice/Notice Panel/Cancel Button/Caption\" = \"CANCEL\"\n"
                           "click \"Cancel Button\"\n"
                           "wait up to 1 for active \"Credits Button\"\n"
                           "wait 8\n"  // past the moment the relay would have been given up
                           "expect active \"Credits Button\"\n"
                           "quit\n";
  const app_test::ChildRun run = Sideways({"--online", "127.0.0.1:1", "--script", script.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("relay_cancel.txt:"), std::string::npos) << "a script line failed: " << run.err;
  EXPECT_EQ(run.err.find("cannot reach the relay"), std::string::npos) << run.err;
}

}  // namespace
