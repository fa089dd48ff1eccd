#pragma once
// Shared set-up of the promotion tests: the game test base, a throw-away
// data folder (the picture cache lives there), a local server for feeds and
// pictures, and small builders for the picture widgets.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/engine/engine_all.h"
#include "platform/io/data_folder.h"
#include "platform/io/links.h"
#include "platform/net/png.h"
#include "platform/net/web_client.h"
#include "platform/ui/image.h"
#include "promo/promo_pictures.h"
#include "tests/support/game_test.h"
#include "tests/support/local_server.h"

namespace wildkin::test {

class PromoTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           (std::string("wildkin_promo_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(root);
    dataDir = root / "data";
    std::filesystem::create_directories(dataDir);
    DataFolder::Set(dataDir);
    Links::Clear();
    server.server().set_logger([this](const httplib::Request&, const httplib::Response&) { ++served; });
  }
  void TearDown() override {
    WebClient::Shutdown();  // nothing in flight reaches the next test; idle connections close
    gate.Open();            // handlers held at the gate finish before the server stops
    server.Stop();
    MainThread::Clear();
    Links::Clear();
    DataFolder::Reset();
    std::filesystem::remove_all(root);
    GameTest::TearDown();
  }

  // Runs frames, with real time passing between them so answers from the
  // server arrive, until `done` holds; false after `limit` of real time.
  template <class Pred>
  bool Pump(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A picture whose width tells which one it is.
  static Texture Picture(int width, int height = 2) {
    Texture t;
    t.width = width;
    t.height = height;
    t.pixels.assign(static_cast<size_t>(width * height * 4), static_cast<uint8_t>(40 * width));
    return t;
  }
  static std::string PngOf(const Texture& t) {
    std::vector<uint8_t> bytes = Png::Encode(t).value();
    return {bytes.begin(), bytes.end()};
  }
  // Serves Picture(width) as a PNG at `path`.
  void ServePicture(const std::string& path, int width) { server.Serve(path, PngOf(Picture(width)), "image/png"); }

  // A hidden picture widget under `parent`.
  static Image* HiddenImage(const char* name, Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    auto* image = go->AddComponent<Image>();
    go->SetActive(false);
    return image;
  }

  // Seeds the promotions' generator so that their next choice of 0 .. n-1 is `want`.
  static void SeedNextDraw(int n, int want) {
    for (uint64_t seed = 1; seed < 10'000; ++seed) {
      PromoPictures::SeedChoices(seed);
      if (PromoPictures::Choose(n) != want) continue;
      PromoPictures::SeedChoices(seed);
      return;
    }
    FAIL() << "no seed draws " << want << " of " << n;
  }

  std::filesystem::path root;
  std::filesystem::path dataDir;
  LocalServer server;
  std::atomic<int> served{0};  // requests answered
  Gate gate;  // slow handlers wait here; it outlives the server's threads
};

}  // namespace wildkin::test
