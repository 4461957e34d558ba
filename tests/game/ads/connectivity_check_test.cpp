// The one-time internet check against a server of the test's own on 127.0.0.1: online, refused,
// answering with an error, and silent (it ends offline by the asset's timeout); the scene's own
// visibility until the answer; and no check at all without the "Ads" asset.
#include "game/ads/connectivity_check.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "ads_fixture.hpp"
#include "platform/engine/web/local_http_server.hpp"

namespace {

using ads_test::AdsFile;
using ads_test::AdsTest;
using ads_test::kFrame;
using test::HttpReply;
using test::LocalHttpServer;

class ConnectivityTest : public AdsTest {
 protected:
  // Both checks, with every object they drive shown as the scene would start it: what shows online
  // hidden, what shows offline hidden too, so that any change is the check's.
  void Place() {
    auto& all = Add<CheckNetwork>("Check");
    all.WatchRewardbtn = &Object("Watch Reward");
    all.BlockMap1 = &Object("Block 1").AddComponent<engine::Image>();
    all.BlockMap2 = &Object("Block 2").AddComponent<engine::Image>();
    all.CheckNetText = &Object("No Internet");
    all.RateBlock = &Object("Rate Block");
    auto& one = Add<CheckNetOneObject>("Check One");
    one.ObjectToCheck = &Object("Video");
    one.Ratesbtn = &Object("Rate");
  }
  engine::GameObject& Object(const std::string& name) {
    engine::GameObject& object = e.CreateObject(name);
    object.SetActive(false);
    return object;
  }
  bool Shown(const std::string& name) {
    for (engine::GameObject* root : e.activeScene().rootObjects())
      if (root->name() == name) return root->activeSelf();
    ADD_FAILURE() << name;
    return false;
  }
  // Frames in real time until the checks have answered, or `seconds` have passed.
  void RunUntilAnswered(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!Answered() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      e.Step(kFrame);
    }
  }
  // Each of the two checks sends its own request, so both must have answered.
  bool Answered() {
    return (Shown("Watch Reward") || Shown("No Internet")) && (Shown("Video") || Shown("Rate"));
  }
  void ExpectOnline(bool online) {
    EXPECT_EQ(Shown("Watch Reward"), online);
    EXPECT_EQ(Shown("Video"), online);
    for (const char* offlineOnly : {"Block 1", "Block 2", "No Internet", "Rate Block", "Rate"})
      EXPECT_EQ(Shown(offlineOnly), !online) << offlineOnly;
  }
};

// The loader keeps the "Ads" it read, so each network is a test (an engine) of its own.
enum class Network { Answering, Refusing, AnsweringWithAnError };

class ConnectivityByNetwork : public ConnectivityTest, public ::testing::WithParamInterface<Network> {};

TEST_P(ConnectivityByNetwork, AnAnswerShowsTheOnlineObjectsAndAnyFailureTheOfflineOnes) {
  LocalHttpServer page(HttpReply::Page(GetParam() == Network::Answering ? 200 : 503, "<html></html>"));
  AdsFile file;
  file.checkUrl = GetParam() == Network::Refusing ? "http://127.0.0.1:" + std::to_string(test::ClosedLocalPort()) + "/"
                                                  : page.Url("/");
  WriteAds(file);
  Place();
  RunUntilAnswered(10);
  ExpectOnline(GetParam() == Network::Answering);
}

INSTANTIATE_TEST_SUITE_P(Networks, ConnectivityByNetwork,
                         ::testing::Values(Network::Answering, Network::Refusing, Network::AnsweringWithAnError),
                         [](const ::testing::TestParamInfo<Network>& network) {
                           switch (network.param) {
                             case Network::Answering:
                               return std::string("Answering");
                             case Network::Refusing:
                               return std::string("Refusing");
                             case Network::AnsweringWithAnError:
                               return std::string("AnsweringWithAnError");
                           }
                           return std::string();
                         });

TEST_F(ConnectivityTest, ASilentNetworkKeepsTheScenesVisibilityThenEndsOfflineByTheTimeout) {
  LocalHttpServer silent(HttpReply::Silence());
  AdsFile file;
  file.checkUrl = silent.Url("/");
  file.timeoutSeconds = 0.5f;
  WriteAds(file);
  Place();
  const auto sent = std::chrono::steady_clock::now();
  while (silent.requestsServed() == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(5))
    e.Step(kFrame);
  e.RunFrames(5, kFrame);
  for (const char* name : {"Watch Reward", "Video", "Block 1", "No Internet", "Rate"})
    EXPECT_FALSE(Shown(name)) << name << ": nothing changes before the answer";
  RunUntilAnswered(10);
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
  ExpectOnline(false);
}

TEST_F(ConnectivityTest, WithoutTheAdsAssetTheCheckCountsAsOfflineAtOnce) {
  Place();  // no "Ads" file in the folder
  e.RunFrames(2, kFrame);
  ExpectOnline(false);
}

}  // namespace
