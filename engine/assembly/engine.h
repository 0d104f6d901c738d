#pragma once
// The engine in one piece: the services the game calls and the frame's stages in their slots,
// made in one place, in one order, for the game, the benchmarks and the tests.
//
// What it makes, in this order: the disk syncs' worker, the data folder and the profile store
// in it, the clock, the
// seeded random source, the pointer and the screen, the sound (a device or OpenAL's null back
// end), the text engine when anything draws, the scene host, then the stages it was asked for
// in their slots: input, interface, taps, animation, ads, physics, visibility, and drawing (a window
// or offscreen). No scene is loaded: the caller registers and loads its scenes.
// The scene host goes first when the engine is destroyed: components before the services.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/local_rewarded_video.h"
#include "engine/anim/animation_stage.h"
#include "engine/audio/openal_audio.h"
#include "engine/input/input_stage.h"
#include "engine/input/tap_stage.h"
#include "engine/physics/bullet_physics.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/visibility.h"
#include "engine/services/connection_probe.h"
#include "engine/services/link_opener.h"
#include "engine/services/social_log.h"
#include "engine/store/local_clock.h"
#include "engine/store/sqlite_store.h"
#ifdef __EMSCRIPTEN__
#include "engine/store/browser_store.h"
#endif
#include "engine/text/text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "platform/disk_sync.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/service_settings.h"
#include "platform/services.h"
#include "platform/world.h"

namespace lr {

// The stages to make. The game makes all; a test world may leave out what its scene must not
// have (visibility hooks with no camera, say).
struct EngineStages {
  bool input = true;
  bool interface = true;
  bool taps = true;
  bool animation = true;
  bool ads = true;
  bool physics = true;
  bool visibility = true;
  static constexpr EngineStages None() { return {false, false, false, false, false, false, false}; }
};

struct EngineOptions {
  std::filesystem::path dataFolder;   // made when missing; holds profile.sqlite and the records
  SyncPlace sync = SyncPlace::Worker;  // where the profile's and the records' disk syncs run
  bool display = false;               // a window; the screen takes its pixel size
  bool audioDevice = false;           // the system's sound device, else OpenAL's null back end
  bool offscreen = false;             // without a display: draw offscreen when a frame is read
  std::uint64_t seed = 1;             // every random draw
  int screenWidth = 1080;             // without a display
  int screenHeight = 1920;
  int windowWidth = 0;                // the window's size; 0: its default
  int windowHeight = 0;
  float framesPerSecond = 60.0f;      // the window's pace
  int multisample = 1;                // samples a pixel for smooth edges (window and offscreen); 1: none
  std::optional<DateTime> fixedClock;  // a clock that stands still (tests); else the system's
  // The outside services' settings file (the game: ShippedServiceSettingsPath()); none: no
  // promotions and no probe address. The social log goes in the data folder either way.
  std::optional<std::filesystem::path> serviceSettings;
  EngineStages stages;
};

class Engine {
 public:
  // Null and *error when a piece cannot be made (the data folder, the store, the window...).
  static std::unique_ptr<Engine> Create(const EngineOptions& options, std::string* error);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  Services& services() { return services_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  SqliteStore& store() { return *store_; }
  LocalClock& clock() { return clock_; }
  Random& random() { return random_; }
  DataFolder& data() { return *data_; }
  // Closes and opens the profile store again, as a new start of the game would.
  bool ReopenStore(std::string* error);
#ifdef __EMSCRIPTEN__
  BrowserStore& browserStore() { return *browserStore_; }  // the profile as the game sees it in the page
#endif

  // The stages; null when not made.
  InputStage* inputStage() { return inputStage_.get(); }
  UiSystem* ui() { return ui_.get(); }
  TapStage* taps() { return taps_.get(); }
  AnimationStage* animation() { return animation_.get(); }
  LocalRewardedVideo* ads() { return ads_.get(); }
  BulletPhysics* physics() { return physics_.get(); }
  VisibilityStage* visibility() { return visibility_.get(); }
  Renderer* renderer() { return renderer_.get(); }     // windowed or offscreen only
  Window* window() { return window_.get(); }           // windowed only
  TextEngine* text() { return text_.get(); }           // when anything draws
  const ServiceSettings& settings() const { return settings_; }
  LocalSocialNetwork& social() { return *social_; }

 private:
  Engine() = default;

  std::unique_ptr<DiskSync> sync_;  // outlives the folder and the store that ask it
  std::unique_ptr<DataFolder> data_;
  std::unique_ptr<SqliteStore> store_;
#ifdef __EMSCRIPTEN__
  std::unique_ptr<BrowserStore> browserStore_;  // over store_: each write copied to the browser's storage
#endif
  std::filesystem::path storePath_;
  LocalClock clock_;
  Random random_;
  Input input_;
  Screen screen_;
  Services services_;
  std::unique_ptr<OpenAlAudio> audio_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputStage> inputStage_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<TapStage> taps_;
  std::unique_ptr<AnimationStage> animation_;
  std::unique_ptr<LocalRewardedVideo> ads_;  // no ad network on desktop: a local video card
  std::unique_ptr<BulletPhysics> physics_;
  // Drawing: the context (window or offscreen) outlives the renderer that uses it.
  std::unique_ptr<Window> window_;
  std::unique_ptr<OffscreenContext> offscreen_;
  std::unique_ptr<VisibilityStage> visibility_;
  std::unique_ptr<Renderer> renderer_;
  // Outside services: the social log, the connection check (its Network slot), links.
  ServiceSettings settings_;
  std::unique_ptr<LocalSocialNetwork> social_;
  std::unique_ptr<ConnectionProbe> probe_;
  std::unique_ptr<WebLinkOpener> links_;
};

}  // namespace lr
