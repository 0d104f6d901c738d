#include "engine/assembly/engine.h"

#include <future>

namespace lr {

namespace {

std::future<std::unique_ptr<TextEngine>> MakeTextEngine(std::string* error) {
#ifdef __EMSCRIPTEN__
  std::promise<std::unique_ptr<TextEngine>> made;  // the page has no worker for it
  made.set_value(TextEngine::Create(error));
  return made.get_future();
#else
  return std::async(std::launch::async, [error] { return TextEngine::Create(error); });
#endif
}

}  // namespace

std::unique_ptr<Engine> Engine::Create(const EngineOptions& options, std::string* error) {
  std::unique_ptr<Engine> e(new Engine());
  std::error_code ec;
  std::filesystem::create_directories(options.dataFolder, ec);
  if (ec) {
    *error = "cannot make the data folder " + options.dataFolder.string() + ": " + ec.message();
    return nullptr;
  }
  e->sync_ = MakeDiskSync(options.sync);
  e->data_ = std::make_unique<DataFolder>(options.dataFolder, e->sync_.get());
  e->storePath_ = options.dataFolder / "profile.sqlite";
  std::string storeError;
  e->store_ = SqliteStore::Open(e->storePath_, &storeError, e->sync_.get());
  if (!e->store_) {
    *error = "cannot open the profile store: " + storeError;
    return nullptr;
  }
  if (options.fixedClock) e->clock_ = LocalClock::Fixed(*options.fixedClock);
  e->random_.Seed(options.seed);
  e->screen_.width = options.screenWidth;
  e->screen_.height = options.screenHeight;

  Services& s = e->services_;
  s.random = &e->random_;
  s.store = e->store_.get();
#ifdef __EMSCRIPTEN__
  s.store = (e->browserStore_ = std::make_unique<BrowserStore>(*e->store_)).get();
#endif
  s.data = e->data_.get();
  s.clock = &e->clock_;
  s.input = &e->input_;
  e->input_.framesPerSecond = options.framesPerSecond;
  s.screen = &e->screen_;
  e->audio_ = std::make_unique<OpenAlAudio>(AudioOptions{.device = {}, .nullBackend = !options.audioDevice});
  s.audio = e->audio_.get();
  const bool draws = options.display || options.offscreen;
  // The fonts are found and loaded on a worker while the window's GL driver starts (most of a
  // windowed start before the first frame); the interface waits for them below.
  std::string textError;
  std::future<std::unique_ptr<TextEngine>> text;
  if (draws) text = MakeTextEngine(&textError);
  if (options.display) {
    WindowOptions window;
    // The renderer draws the samples offscreen and resolves them into the window: a software GL
    // makes a multisampled window's context and swaps it far slower than it resolves one picture.
    window.samples = 1;
    if (options.windowWidth > 0 && options.windowHeight > 0) {
      window.width = options.windowWidth;
      window.height = options.windowHeight;
    }
    e->window_ = Window::Create(window, error);
    if (!e->window_) return nullptr;
  }
  if (options.serviceSettings) e->settings_ = ReadServiceSettings(*options.serviceSettings);
  s.settings = &e->settings_;
  s.social = (e->social_ = std::make_unique<LocalSocialNetwork>(options.dataFolder)).get();
  s.links = (e->links_ = std::make_unique<WebLinkOpener>(options.display ? OpenInSystemBrowser : LogLinkOnly)).get();
  e->world_ = std::make_unique<World>(s);
  World& world = *e->world_;
  s.probe = (e->probe_ = std::make_unique<ConnectionProbe>(e->settings_.probeAddress)).get();
  world.SetStage(StageSlot::Network, e->probe_.get());

  if (text.valid()) {
    e->text_ = text.get();  // labels draw from it
    if (!e->text_) {
      *error = textError;
      return nullptr;
    }
  }

  const EngineStages& stages = options.stages;
  if (stages.input) {
    e->inputStage_ = std::make_unique<InputStage>(e->input_);
    world.SetStage(StageSlot::Input, e->inputStage_.get());
  }
  if (stages.interface) {
    e->ui_ = std::make_unique<UiSystem>(world, e->input_, e->screen_, e->text_.get());
    world.SetStage(StageSlot::Interface, e->ui_.get());
  }
  if (stages.taps) {
    e->taps_ = std::make_unique<TapStage>(world, e->input_);
    world.SetStage(StageSlot::Taps, e->taps_.get());
  }
  if (stages.animation) {
    e->animation_ = std::make_unique<AnimationStage>(world);
    world.SetStage(StageSlot::Animation, e->animation_.get());
  }
  if (stages.ads) {
    e->ads_ = std::make_unique<LocalRewardedVideo>(world);
    s.ads = e->ads_.get();
    world.SetStage(StageSlot::Ads, e->ads_.get());
  }
  if (stages.physics) {
    e->physics_ = CreatePhysics(world);
    s.physics = e->physics_.get();
    world.SetStage(StageSlot::Physics, e->physics_.get());
  }
  if (stages.visibility || draws) {  // the renderer draws from its reading
    e->visibility_ = std::make_unique<VisibilityStage>(world);
    e->visibility_->SetDrawnPoses(false);  // until a renderer that draws each frame from it asks
    world.SetStage(StageSlot::Visibility, e->visibility_.get());
  }

  if (e->window_) {
    e->window_->Attach(world, e->input_, e->screen_);  // the screen takes the window's pixel size
    e->window_->SetFramesPerSecond(options.framesPerSecond);
  } else if (options.offscreen) {
    e->offscreen_ = OffscreenContext::Create(error);
    if (!e->offscreen_) return nullptr;
  }
  if (draws) {
    // Offscreen, a frame is drawn only when something reads it: long headless runs stay fast.
    e->renderer_ = Renderer::Create(*e->visibility_, e->screen_,
                                    e->window_ ? RenderOutput::Window : RenderOutput::OnDemand, error,
                                    options.multisample);
    if (!e->renderer_) return nullptr;
    world.SetStage(StageSlot::Drawing, e->renderer_.get());
    if (e->ui_) {
      e->ui_->SetDrawing(true);  // its draw list, built in its drawing turn, goes over the scene
      e->renderer_->SetInterface(&e->ui_->drawList());
    }
#ifndef __EMSCRIPTEN__
    // The window's first resolve, which a software GL compiles for this context, is made
    // ready on a worker while the game loads its first scene (the page has no worker for it).
    if (Window* window = e->window_.get())
      e->renderer_->PrepareWindowBeside([window] { return window->MakeCurrent(); }, [window] { window->ReleaseCurrent(); });
#endif
  }
  return e;
}

bool Engine::ReopenStore(std::string* error) {
#ifdef __EMSCRIPTEN__
  browserStore_.reset();
#endif
  store_.reset();
  store_ = SqliteStore::Open(storePath_, error, sync_.get());
  services_.store = store_.get();
#ifdef __EMSCRIPTEN__
  if (store_) services_.store = (browserStore_ = std::make_unique<BrowserStore>(*store_)).get();
#endif
  return store_ != nullptr;
}

Engine::~Engine() {
  world_.reset();  // components go before the services they use
}

}  // namespace lr
