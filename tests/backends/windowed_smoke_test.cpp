// Opens a real window: skipped where there is no display. Under a virtual one (xvfb-run -a) it
// draws a small scene and interface, reads the frame back and clicks a button through SDL's own
// event queue. Set SIDEWAYS_SCREENSHOT_DIR to keep the frame as smoke.png for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/real_devices.hpp"
#include "backends/sdl/sdl_session.hpp"
#include "backends/window_test_support.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui/ui_fixture.hpp"

namespace {

using namespace engine;

// Checks the engine on real SDL devices in both directions: what the scene and interface draw
// comes back as pixels, and what goes into SDL's queue or a virtual pad comes out of InputSystem,
// the button or the window's state. The fixture gives each test its own Engine, installs the
// devices, then builds the scene and interface, keeping pointers to the box's renderer and the
// button for tests to use. Input and window changes are seen only when the engine steps, so tests
// step between acting and asserting.
constexpr float kFrame = 1.0f / 60.0f;

using window_testing::Picture;

class WindowedSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. Skipping here also keeps the test's body from running, so
    // the pointers that are still null are not used.
    if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a to open the window";
    // The pixel positions in the tests are worked out for this 640x360 window; change the size and
    // they must change too.
    ASSERT_TRUE(backends::InstallRealDevices(e, {"Sideways smoke test", 640, 360, false}));
    BuildScene();
    BuildInterface();
  }

  void BuildScene() {
    GameObject& eye = e.CreateObject("Camera");
    eye.setTag(Camera::kMainCameraTag);
    eye.AddComponent<Camera>();
    eye.transform().setPosition({0, 2, -6});
    eye.transform().LookAt({0, 0, 0});

    GameObject& sun = e.CreateObject("Sun");
    sun.transform().setRotation(Quat::Euler(50, -30, 0));
    // The settings hold a plain pointer to a light that belongs to the scene's Sun object.
    e.Get<RenderSystem>().settings().sun = &sun.AddComponent<Light>(LightType::Directional);

    auto paint = std::make_shared<Material>("Car paint");
    paint->setColor({0.9f, 0.1f, 0.1f});
    // Two metres a side about the origin, so it spans y -1 to 1: it stands on the ground at -1,
    // and its centre, where the camera looks, lands mid-window at (320, 180).
    boxRenderer = &e.CreateObject("Box").AddComponent<MeshRenderer>(Primitive::Box({2, 2, 2}), paint);
    auto tarmac = std::make_shared<Material>("Tarmac");
    tarmac->setColor({0.3f, 0.3f, 0.32f});
    GameObject& ground = e.CreateObject("Ground");
    ground.transform().setPosition({0, -1, 0});
    ground.AddComponent<MeshRenderer>(Primitive::Plane(40, 40), tarmac);
  }

  // Authored at 1920x1080: on the 640x360 window everything is a third of its size.
  void BuildInterface() {
    GameObject& canvas = e.CreateObject("Menu");
    canvas.AddComponent<Canvas>();
    // Its corners (100, 850) and (1300, 1000), divided by 3, give the pixels 33..433 by 283..333
    // that the drawing test searches for yellow.
    GameObject& title = Part("Title", canvas, {100, 850}, {1200, 150});
    Text& label = title.AddComponent<Text>("SIDEWAYS");
    label.fontSize = 120;
    label.color = Color::Yellow();
    GameObject& play = Part("Play", canvas, {100, 100}, {500, 150});
    play.AddComponent<Image>().color = {0.1f, 0.5f, 0.9f};
    button = &play.AddComponent<Button>();
    GameObject& caption = Part("Caption", play, {0, 0}, {500, 150});
    Text& text = caption.AddComponent<Text>("PLAY");
    text.fontSize = 80;
    text.alignment = TextAlignment::MiddleCenter;
    // The caption covers the whole button, so it is left out of the pointer's hit test and the
    // panel beneath takes the click.
    text.raycastTarget = false;
  }

  // `at` is measured from the parent's bottom-left corner: the caption at {0, 0}, as large as its
  // parent, fills the button.
  GameObject& Part(const char* name, GameObject& parent, Vec2 at, Vec2 size) {
    return ui_testing::PinnedPart(e, name, parent, at, size);
  }

  // The assertion returns from Push alone: a refused event marks the test failed, but the test
  // goes on.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Fills in the key code and modifiers but no scan code, which stays 0; `state` is made to agree
  // with the event's type.
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
  }

  Engine e;
  // Both pointers are borrowed from objects that `e` owns, and are null until SetUp has built
  // them.
  MeshRenderer* boxRenderer = nullptr;
  Button* button = nullptr;
};

TEST_F(WindowedSmoke, DrawsTheSceneAndTheInterface) {
  e.RunFrames(3, kFrame);
  EXPECT_EQ(e.Get<DisplaySystem>().screen().width(), 640);
  EXPECT_EQ(e.Get<UiSystem>().screen().height, 360) << "the interface is laid out on the window";

  const Picture picture = window_testing::Screenshot("smoke.png");
  ASSERT_EQ(picture.width, 640) << "no screenshot";
  ASSERT_EQ(picture.height, 360);

  // Pixels count from the bottom-left. Lighting scales the paint's colour, so the check compares
  // channels instead of expecting 0.9.
  const Color box = picture.At(320, 180);
  EXPECT_GT(box.r, box.g + box.b) << "the red box fills the middle";
  const Color sky = picture.At(600, 340);
  EXPECT_GT(sky.b, sky.r) << "blue sky above the horizon";
  const Color ground = picture.At(600, 20);
  EXPECT_NEAR(ground.r, ground.b, 0.1f) << "grey tarmac below";
  // Seven pixels inside the button's lower-left corner at (33, 33), clear of the centred caption.
  const Color panel = picture.At(40, 40);
  EXPECT_NEAR(panel.b, 0.9f, 0.05f) << "the Play button's panel";
  EXPECT_NEAR(panel.r, 0.1f, 0.05f);

  // Counts letter pixels inside each text's rectangle. Blended edges may miss the thresholds, so
  // the bars are low: 200 of the title's 400 x 50 = 20000 pixels is one in a hundred.
  int yellow = 0, white = 0;
  for (int y = 283; y < 333; ++y)
    for (int x = 33; x < 433; ++x) {
      const Color c = picture.At(x, y);
      if (c.r > 0.8f && c.g > 0.75f && c.b < 0.3f) ++yellow;
    }
  for (int y = 33; y < 83; ++y)
    for (int x = 33; x < 200; ++x) {
      const Color c = picture.At(x, y);
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++white;
    }
  EXPECT_GT(yellow, 200) << "the title's letters";
  EXPECT_GT(white, 50) << "the button's caption";
}

// Seen from above: a decal plane on the box's top whose texture is green on one half and clear on
// the other, over a box painted with the opaque shader at alpha 0.2, which must still cover the ground.
TEST_F(WindowedSmoke, ATexturedPlaneShowsItsImageAndOpaquePaintIgnoresAlpha) {
  // Slightly off the vertical: from exactly overhead the view would run parallel to the up axis
  // and leave LookAt no heading.
  Camera::main()->transform().setPosition({0, 7, -0.01f});
  Camera::main()->transform().LookAt({0, 0, 0});
  boxRenderer->material()->setShaderName(std::string(kOpaqueShader));
  // Were alpha blended, red over the tarmac would come to about (0.42, 0.26, 0.28) before
  // lighting; green and blue together exceed red, so the `red` check below would fail.
  boxRenderer->material()->setColor({0.9f, 0.1f, 0.1f, 0.2f});

  constexpr int kSide = 8;
  std::vector<uint8_t> half(kSide * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide / 2; ++x) {
      // Rows of four-byte RGBA texels: (3, 1) starts at (8 + 3) * 4 = 44. Only green and alpha are
      // set; the right half keeps its zeros and stays clear.
      uint8_t* p = &half[static_cast<size_t>((y * kSide + x) * 4)];
      p[1] = 255;
      p[3] = 255;
    }
  e.Get<Resources>().Register("Textures/Half", std::make_shared<Texture>("Half", kSide, kSide, std::move(half)));
  auto decal = std::make_shared<Material>("Decal");
  decal->setMainTexture("Textures/Half");
  GameObject& sticker = e.CreateObject("Sticker");
  // The box's top is at y = 1; the 2 cm gap keeps the two surfaces from fighting over depth.
  sticker.transform().setPosition({0, 1.02f, 0});
  sticker.AddComponent<MeshRenderer>(Primitive::Plane(2, 2), decal);
  e.RunFrames(3, kFrame);

  const Picture picture = window_testing::Screenshot("decal.png");
  ASSERT_EQ(picture.width, 640);
  auto green = [](Color c) { return c.g > c.r + c.b; };
  auto red = [](Color c) { return c.r > c.g + c.b; };
  const Color left = picture.At(290, 180), right = picture.At(350, 180);
  // Either half may be the green one, so the test does not depend on which way round the plane
  // maps its texture.
  EXPECT_TRUE((green(left) && red(right)) || (red(left) && green(right)))
      << "left " << left.r << " " << left.g << " " << left.b << ", right " << right.r << " " << right.g << " "
      << right.b;
}

TEST_F(WindowedSmoke, AClickThroughSdlFiresTheButtonOnce) {
  window_testing::TestMouse mouse;
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  e.Step(kFrame);
  // The button spans 33..200 across and 33..83 up.
  mouse.Move(116, 58);
  mouse.Press(116, 58);
  // Gives the press a frame of its own before the release is sent.
  e.Step(kFrame);
  mouse.Release(116, 58);
  // Frames beyond the release would reveal a second firing, which the exact count rejects.
  e.RunFrames(3, kFrame);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowedSmoke, SdlEventsReachTheInputModule) {
  InputSystem& input = e.Get<InputSystem>();
  // Down and up go in before a single step, so the tap would be lost if only the key's final state
  // were read.
  Push(Key(SDL_KEYDOWN, SDLK_w));
  Push(Key(SDL_KEYUP, SDLK_w));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Kö");
  Push(text);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The whole-number `y` stays 0, so the expected scroll of 2 can only come from the precise
  // field.
  wheel.wheel.preciseY = 2;
  Push(wheel);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 7;
  finger.tfinger.fingerId = 1234;
  // SDL gives touches as fractions from the top-left, the engine as pixels from the bottom-left:
  // (0.5, 0.25) becomes (319.5, 359 - 89.75 = 269.25).
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  e.Step(kFrame);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W)) << "a tap between two polls is held for one";
  EXPECT_GT(input.GetAxisRaw("Vertical"), 0);
  EXPECT_EQ(input.inputString(), "Kö");
  EXPECT_EQ(input.mouseScrollDelta(), (Vec2{0, 2}));
  ASSERT_EQ(input.touchCount(), 1u);
  EXPECT_EQ(input.touches()[0].fingerId, 0) << "fingers are numbered from 0";
  EXPECT_EQ(input.touches()[0].position, (Vec2{639 * 0.5f, 359 - 359 * 0.25f}));

  // Reuses the same event so that its ids match the touch to end, which is still listed for the
  // frame in which it ends.
  finger.type = SDL_FINGERUP;
  Push(finger);
  Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  e.Step(kFrame);
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  ASSERT_EQ(input.touchCount(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_FALSE(input.GetKey(KeyCode::Return)) << "Alt+Enter is the window's, not Submit";
  Push(Key(SDL_KEYUP, SDLK_RETURN));
  // The switch may take the window system some frames; wait up to 30, then let the check decide.
  for (int i = 0; i < 30 && !e.Get<DisplaySystem>().screen().fullScreen(); ++i) e.Step(kFrame);
  EXPECT_TRUE(e.Get<DisplaySystem>().screen().fullScreen());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  e.Step(kFrame);
  EXPECT_TRUE(e.quitRequested()) << "closing the window quits the game";
}

TEST_F(WindowedSmoke, GameControllersComeAndGo) {
  // Tests share one display, so this window may not have the focus; pads must still be read.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  InputSystem& input = e.Get<InputSystem>();
  e.Step(kFrame);
  // Expects the virtual pad alone, so a real one plugged into the machine would fail this.
  ASSERT_EQ(input.gamepads().size(), 1u);
  EXPECT_FALSE(input.gamepads()[0].name.empty());

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  // SDL's axes grow downwards, so the lowest value is the stick pushed fully up.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  e.Step(kFrame);
  e.Step(kFrame);
  EXPECT_TRUE(input.gamepads()[0].Button("B"));
  EXPECT_TRUE(input.GetButton("Nitro"));
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1) << "stick pushed up is full throttle";

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  e.Step(kFrame);
  EXPECT_TRUE(input.gamepads().empty());
}

TEST_F(WindowedSmoke, TheInterfaceFollowsTheWindowSize) {
  e.Step(kFrame);
  // Resizing is a request that may take effect later, hence the bounded wait. At 960x540 the scale
  // is 960 / 1920 = 0.5.
  SDL_SetWindowSize(backends::SdlSession::Current()->window(), 960, 540);
  for (int i = 0; i < 30 && e.Get<UiSystem>().screen().width != 960; ++i) e.Step(kFrame);
  EXPECT_EQ(e.Get<UiSystem>().screen().width, 960);
  EXPECT_EQ(e.Get<UiSystem>().screen().height, 540);
  EXPECT_NEAR(e.FindFirst<Canvas>()->scaleFactor(), 0.5f, 1e-4f);
}

}  // namespace
