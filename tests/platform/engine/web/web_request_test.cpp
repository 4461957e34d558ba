/*
 * Checks WebRequest against a real local server, from starting a transfer to its outcome arriving
 * in the engine. Transfers run on worker threads in real time, but an outcome is handed over only
 * when a frame starts, so tests must keep stepping the engine to see one. Loops that wait are
 * bounded by a deadline of 10 real seconds, which turns a hang into a failed check. Besides
 * results and error texts, the tests cover the thread and moment of delivery, awaiting from a
 * routine, and engine teardown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/web/local_http_server.hpp"

using namespace engine;
using test::HttpReply;
using test::LocalHttpServer;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Steps frames with a little real time between them until the request is done or 10 s pass.
bool StepUntilDone(Engine& e, const WebRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
    // The step length is only simulated time. Without this real pause the loop would spin through
    // frames while the worker is still waiting for the network.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    e.Step(kStep);
  }
  return request.isDone();
}

TEST(WebRequest, SuccessCarriesTheStatusAndTheBody) {
  LocalHttpServer server(HttpReply::Page(200, "{\"news\":\"drift week\"}"));
  Engine e;
  auto page = WebRequest::Get(server.Url("/news.json?lang=en"));
  ASSERT_TRUE(StepUntilDone(e, *page));
  EXPECT_EQ(page->result(), WebResult::Success);
  EXPECT_EQ(page->responseCode(), 200);
  EXPECT_EQ(page->text(), "{\"news\":\"drift week\"}");
  EXPECT_EQ(page->bytes().size(), page->text().size());
  EXPECT_EQ(page->error(), "");
  // The query string has to reach the server unchanged along with the path.
  EXPECT_EQ(server.lastRequestLine(), "GET /news.json?lang=en HTTP/1.1");
}

TEST(WebRequest, FailuresAreSortedByKind) {
  struct Case {
    const char* what;
    HttpReply reply;
    WebRequestOptions options;
    WebResult expected;
    // Zero means that code and body are not checked for this case.
    int expectedCode;
  };
  // The options are, in order, the timeout in seconds, the size limit in bytes and the number of
  // redirects allowed. The 4096 byte answer thus breaks its limit of 1024, and the silent server
  // runs into 0.2 s instead of the longer timeouts used elsewhere.
  const std::vector<Case> cases = {
      {"missing page", HttpReply::Page(404, "no such page"), {}, WebResult::ProtocolError, 404},
      {"answer over the size limit", HttpReply::Page(200, std::string(4096, 'x')), {10, 1024, 5}, WebResult::DataProcessingError, 0},
      {"silent server", HttpReply::Silence(), {0.2, 8u << 20, 5}, WebResult::Timeout, 0},
      {"endless redirects", HttpReply::Redirect("/again"), {10, 8u << 20, 3}, WebResult::ConnectionError, 0},
      {"redirect to a local file", HttpReply::Redirect("file:///etc/passwd"), {}, WebResult::ConnectionError, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the engine so that it is destroyed after it: the engine drops its transfers
    // while the server still exists.
    LocalHttpServer server(c.reply);
    Engine e;
    auto request = WebRequest::Get(server.Url("/"), c.options);
    ASSERT_TRUE(StepUntilDone(e, *request));
    EXPECT_EQ(request->result(), c.expected);
    if (c.expectedCode != 0) {
      EXPECT_EQ(request->responseCode(), c.expectedCode);
      EXPECT_EQ(request->text(), c.reply.body);  // an error page still has its body
    }
    // The error names the address first asked for, even when the failure came from a redirect.
    EXPECT_NE(request->error().find(server.Url("/")), std::string::npos) << request->error();
  }
}

TEST(WebRequest, ClosedPortIsAConnectionError) {
  Engine e;
  const std::string url = "http://127.0.0.1:" + std::to_string(test::ClosedLocalPort()) + "/";
  auto request = WebRequest::Get(url);
  ASSERT_TRUE(StepUntilDone(e, *request));
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  // No response ever came, so there is no status code to report.
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_NE(request->error().find(url), std::string::npos);
}

TEST(WebRequest, AddressesOtherThanWebOnesAreRefusedWithoutBeingFetched) {
  Engine e;
  LogCapture capture;
  // Covers other schemes, a missing scheme, a space in the path and a missing host.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "javascript:alert(1)", "127.0.0.1/x",
                          "http://127.0.0.1/a b", "https://"}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    // Even a refusal that needs no network waits for the next frame, so a caller can still
    // subscribe after Get returns.
    EXPECT_FALSE(request->isDone());  // outcomes only ever arrive at the start of a frame
    e.Step(kStep);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
    EXPECT_NE(request->error().find("only well-formed http and https"), std::string::npos);
  }
  // One warning for each of the six addresses.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 6u);
}

// Remembers the last frame in which OnFrame ran, which lets the test tell whether an outcome came
// before or after it.
struct FrameProbe : Component {
  int64_t lastFrame = 0;
  void OnFrame() override { lastFrame = engine().time().frameCount(); }
};

TEST(WebRequest, OutcomeArrivesOnTheMainThreadAtTheStartOfAFrame) {
  LocalHttpServer server(HttpReply::Page(200, "ok"));
  Engine e;
  FrameProbe& probe = e.CreateObject("probe").AddComponent<FrameProbe>();
  // Runs one frame first so that the probe already holds a frame number when the request starts.
  e.Step(kStep);
  auto request = WebRequest::Get(server.Url("/"));
  std::vector<std::thread::id> threads;
  int64_t arrivedInFrame = 0, probeFrameThen = 0;
  request->completed.Subscribe([&](WebRequest& r) {
    threads.push_back(std::this_thread::get_id());
    arrivedInFrame = e.time().frameCount();
    probeFrameThen = probe.lastFrame;
    EXPECT_TRUE(r.isDone());
  });
  // The transfer finishes on a worker while no frame runs; nothing may arrive meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits without stepping. The server counts a request before it replies, so the further 100 ms
  // below give the reply time to arrive.
  while (server.requestsServed() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(request->isDone());
  EXPECT_TRUE(threads.empty());

  ASSERT_TRUE(StepUntilDone(e, *request));
  // An assertion rather than an expectation, because the next line reads the first element.
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0], std::this_thread::get_id());
  EXPECT_EQ(arrivedInFrame, e.time().frameCount());
  // Had the outcome come after OnFrame, the probe would already hold the same frame number.
  EXPECT_EQ(probeFrameThen, arrivedInFrame - 1);  // before that frame's OnFrame
  // Later frames must not deliver the outcome a second time.
  e.RunFrames(3, kStep);
  EXPECT_EQ(threads.size(), 1u);
}

struct Downloader : Component {
  std::string url;
  std::string got;
  bool finished = false;
  Routine Fetch() {
    auto page = WebRequest::Get(url);
    // Suspends the routine until the request is done. The local page keeps the request alive
    // meanwhile, and its text can be read right after resuming.
    co_await page;
    got = page->text();
    finished = true;
  }
  void OnStarted() override { StartRoutine(Fetch()); }
};

TEST(WebRequest, ARoutineCanAwaitTheRequest) {
  LocalHttpServer server(HttpReply::Page(200, "leaderboard"));
  Engine e;
  Downloader& d = e.CreateObject("downloader").AddComponent<Downloader>();
  // Has to be set before the first step, since the routine reads it as soon as OnStarted launches
  // it.
  d.url = server.Url("/top");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The request is local to the routine, so the loop watches the component's flag instead.
  while (!d.finished && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    e.Step(kStep);
  }
  EXPECT_TRUE(d.finished);
  EXPECT_EQ(d.got, "leaderboard");
}

TEST(WebRequest, TearingTheEngineDownCancelsTransfersInFlight) {
  LocalHttpServer server(HttpReply::Silence());
  // Lives outside the engine's scope, so the requests can still be examined after the engine is
  // gone.
  std::vector<std::shared_ptr<WebRequest>> requests;
  {
    Engine e;
    // The server holds the first client it reads without answering, so the others are left waiting
    // too. With a timeout of 60 s, teardown has to cancel them and not wait for them to end.
    for (int i = 0; i < 6; ++i) requests.push_back(WebRequest::Get(server.Url("/slow"), {60, 8u << 20, 5}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.requestsServed() == 0 && std::chrono::steady_clock::now() < deadline) e.Step(kStep);
  }
  // Cancelled requests get no outcome: they stay not done.
  for (const auto& r : requests) EXPECT_FALSE(r->isDone());
}

}  // namespace
