// The connection check against a real HTTP server on 127.0.0.1: up, down, an error status,
// slow past the timeout, a redirect loop; and its outcome reaching the game only at the
// start of a frame, while frames go on.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/services/curl_probe.h"
#include "platform/services.h"
#include "platform/world.h"
#include "tests/support/http_server.h"

namespace lr::test {
namespace {

// Checks CurlProbe with fetches to a local server and a World whose frames deliver the outcomes.
// Fetch returns a shared outcome at once; a worker does the transfer, and ended turns true only
// when a frame runs with the probe in the Network slot. The tests therefore step frames and sleep
// between them, as the limits count real time.
constexpr CurlProbe::Limits kQuick{.connectMs = 500, .totalMs = 700, .maxRedirects = 3};

class ProbeTest : public ::testing::Test {
 protected:
  // Without this, a server that failed to start would let the cases expecting no connection
  // succeed for the wrong reason.
  void SetUp() override { ASSERT_TRUE(server.running()); }

  // Runs frames (with a short real pause between them) until the outcome is in.
  int FramesUntilEnded(CurlProbe& probe, const std::shared_ptr<const ProbeOutcome>& outcome) {
    World world(services);
    world.SetStage(StageSlot::Network, &probe);
    int frames = 0;
    // Gives up after 1000 frames, at least 5 s of sleeping against a 0.7 s limit. It returns
    // either way, so callers check ended themselves.
    while (!outcome->ended && frames < 1000) {
      world.RunFrame(1.0f / 60.0f);
      ++frames;
      if (!outcome->ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return frames;
  }

  HttpServer server{3.0};
  Services services;
};

TEST_F(ProbeTest, ReachableOnlyWhenTheFetchEndsWithoutAnError) {
  const struct {
    const char* what;
    std::string address;
    bool reachable;
  } cases[] = {
      {"up", server.Url("/ok"), true},
      {"a redirect to a page that is up", server.Url("/to-ok"), true},
      {"down", HttpServer::DownUrl(), false},
      {"an error status", server.Url("/error"), false},
      {"slow past the timeout", server.Url("/slow"), false},
      {"a redirect loop", server.Url("/loop"), false},
      {"not a web address", "file:///etc/hostname", false},
      {"no address", "", false},
  };
  for (const auto& c : cases) {
    CurlProbe probe(c.address, kQuick);
    const std::shared_ptr<const ProbeOutcome> outcome = probe.Fetch();
    FramesUntilEnded(probe, outcome);
    EXPECT_TRUE(outcome->ended) << c.what;
    EXPECT_EQ(outcome->reachable, c.reachable) << c.what;
    // A delivered outcome must also leave the probe's count of waiting fetches.
    EXPECT_EQ(probe.waiting(), 0) << c.what;
  }
}

TEST_F(ProbeTest, TheOutcomeArrivesAtAFrameStartNotOnTheWorkerThread) {
  // Declared before the world, so the world that points to it is destroyed first.
  CurlProbe probe(server.Url("/ok"), kQuick);
  World world(services);
  world.SetStage(StageSlot::Network, &probe);
  const std::shared_ptr<const ProbeOutcome> outcome = probe.Fetch();
  // Long enough for the local server to have answered several times over.
  for (int i = 0; i < 100 && server.requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop above ends once the request has arrived; this pause gives the answer time to reach
  // the worker, so only the missing frame can hold the outcome back.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(outcome->ended) << "no frame has begun since the fetch";
  world.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(outcome->ended);
  EXPECT_TRUE(outcome->reachable);
}

TEST_F(ProbeTest, FramesGoOnWhileSlowFetchesWait) {
  CurlProbe probe(server.Url("/slow"), {.connectMs = 500, .totalMs = 1500, .maxRedirects = 3});
  World world(services);
  world.SetStage(StageSlot::Network, &probe);
  const auto first = probe.Fetch();
  const auto second = probe.Fetch();
  int frames = 0;
  // 2000 frames sleep at least 4 s, enough even if the two 1.5 s limits ran one after the other.
  while (!(first->ended && second->ended) && frames < 2000) {
    world.RunFrame(1.0f / 60.0f);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(first->reachable);
  EXPECT_FALSE(second->reachable);
  EXPECT_GT(frames, 100) << "frames ran while the fetches waited";
  EXPECT_EQ(server.requests(), 2) << "both fetches reached the server";
}

TEST_F(ProbeTest, EndingTheProbeWhileAFetchWaitsDoesNotWaitForIt) {
  const auto started = std::chrono::steady_clock::now();
  {
    CurlProbe probe(server.Url("/slow"), {.connectMs = 5000, .totalMs = 20000, .maxRedirects = 3});
    const auto outcome = probe.Fetch();
    // Waits up to a second for the request to arrive, so the fetch is under way when the block's
    // end destroys the probe. Its own limit of 20 s lies beyond the 10 s allowed below.
    for (int i = 0; i < 100 && server.requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "the slow fetch was cut, not waited for";
}

}  // namespace
}  // namespace lr::test
