#include "screens/howtoplay.h"

#include "platform/input.h"
#include "platform/services.h"
#include "platform/social.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "player/Playermuving.h"
#include "track/Makesupway.h"

namespace lr {

namespace {

// Depths of the runner at which each hint starts.
constexpr float kRightAt = 7.89f;
constexpr float kLeftAt = 28.0f;
constexpr float kUpAt = 40.0f;
constexpr float kDownAt = 55.0f;

constexpr float kStepPixels = 20.0f;
constexpr float kFirstWait = 0.001f;
constexpr float kStepWait = 0.004f;
constexpr float kDownStepWait = 0.0015f;
constexpr int kSideSteps = 70;
constexpr int kUpDownSteps = 100;
constexpr float kFirstRunEnd = 0.8f;  // the time scale once the hints are over

Screen ScreenOf(const Component& c) {
  const Screen* screen = c.services().screen;
  return screen ? *screen : Screen{};
}

}  // namespace

void howtoplay::OnStart() {
  Howtoplay = this;
  if (!howtostyle) howtostyle = gameObject().FindChild("stylemuving");
  if (howtostyle && !howtostylerotay) howtostylerotay = howtostyle->FindChild("img");
}

void howtoplay::OnFrame() {
  if (!Playermuving::isplay) {
    StopAllSequences();  // a hint left running would still change the game's speed
    gameObject().SetActive(false);
    return;
  }
  if (!Makesupway::isnewgame) return;
  const Playermuving* runner = Playermuving::player.get();
  if (!runner) return;
  const float z = runner->transform().position().z;
  if (rightbol && z > kRightAt) StartSequence(ringht());
  if (Leftbol && z > kLeftAt) StartSequence(left());
  if (upbol && z > kUpAt) StartSequence(up());
  if (downbol && z > kDownAt) StartSequence(down());
}

Image* howtoplay::picture() const { return howtostylerotay ? howtostylerotay->GetComponent<Image>() : nullptr; }

void howtoplay::StartHint(float x, float y, float degrees) {
  if (howtostyle) howtostyle->transform().SetPosition({x, y, 0.0f});
  if (howtostylerotay) howtostylerotay->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  alpha_ = 1.0f;
  if (Image* image = picture()) image->colour.w = alpha_;
}

void howtoplay::Step(float dx, float dy, float fade) {
  if (howtostyle) howtostyle->transform().Translate({dx, dy, 0.0f}, Space::World);
  alpha_ -= fade;
  if (Image* image = picture()) image->colour.w = alpha_;
}

// Screen sizes are halved in whole pixels, as the hints were laid out.
Sequence howtoplay::ringht() {
  rightbol = false;
  const Screen s = ScreenOf(*this);
  StartHint(0.0f, static_cast<float>(s.height / 2), 0.0f);
  co_await wait_seconds(kFirstWait);
  for (int i = 0; i < kSideSteps && Leftbol; ++i) {
    Step(kStepPixels, 0.0f, 0.01f);
    co_await wait_seconds(kStepWait);
  }
}

Sequence howtoplay::left() {
  Leftbol = false;
  const Screen s = ScreenOf(*this);
  StartHint(static_cast<float>(s.width), static_cast<float>(s.height / 2), 180.0f);
  co_await wait_seconds(kFirstWait);
  for (int i = 0; i < kSideSteps && upbol; ++i) {
    Step(-kStepPixels, 0.0f, 0.01f);
    co_await wait_seconds(kStepWait);
  }
}

Sequence howtoplay::up() {
  upbol = false;
  const Screen s = ScreenOf(*this);
  StartHint(static_cast<float>(s.width / 2), 0.0f, 90.0f);
  co_await wait_seconds(kFirstWait);
  for (int i = 0; i < kUpDownSteps; ++i) {
    Step(0.0f, kStepPixels, 0.01f);
    co_await wait_seconds(kStepWait);
  }
}

Sequence howtoplay::down() {
  downbol = false;
  const Screen s = ScreenOf(*this);
  StartHint(static_cast<float>(s.width / 2), static_cast<float>(s.height), -90.0f);
  for (int i = 0; i < kUpDownSteps; ++i) {
    Step(0.0f, -kStepPixels, 0.005f);
    co_await wait_seconds(kDownStepWait);
  }
  time().timeScale = kFirstRunEnd;
  if (SocialNetwork* social = services().social; social && social->IsInitialized())
    social->LogAppEvent("fb_mobile_tutorial_completion", 1.0f);  // the first run's hints are over
  gameObject().SetActive(false);
}

}  // namespace lr
