#include "screens/howtoplay.h"

#include "audio_settings/GameManager.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/social.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "player/Playermuving.h"
#include "track/Makesupway.h"

namespace lr {

namespace {

using Direction = SwipeControls::SwipeDirection;

// Depths of the runner at which each hint starts.
constexpr float kRightAt = 7.89f;
constexpr float kLeftAt = 28.0f;
constexpr float kUpAt = 40.0f;
constexpr float kDownAt = 55.0f;

// Depths at which each hint waits for its swipe: past the cars of the left and centre lanes,
// then in time for the car on the right, the hurdles and the tall boards of the first road.
constexpr float kRightHold = 9.0f;
constexpr float kLeftHold = 35.0f;
constexpr float kUpHold = 55.0f;
constexpr float kDownHold = 72.0f;

constexpr float kSwipesFrom = 10.0f;  // the runner's speed past which swipes act
constexpr int kSweepSteps = 70;       // one sweep of the hand, then it starts again
constexpr float kStepWait = 0.012f;   // real seconds: the game stands still meanwhile
constexpr float kFirstRunEnd = 0.8f;  // the time scale once the hints are over

Screen ScreenOf(const Component& c) {
  const Screen* screen = c.services().screen;
  return screen ? *screen : Screen{};
}

bool Paused() {
  const GameManager* selections = GameManager::instance.get();
  return selections && selections->isPause;
}

}  // namespace

// A hint's sweep, from and to fractions of the screen, and the picture's turn.
struct howtoplay::Hint {
  bool howtoplay::*flag;
  Direction swipe;
  int words;           // its entry of `hinttexts`
  float fromX, fromY;  // fractions of the screen's width and height, from the bottom left
  float toX, toY;
  float degrees;
  float holdAt;        // the runner's depth at which the game waits for the swipe
  bool last;
};

namespace {

// All in the upper half, above the runner and the guard.
constexpr float kSideY = 0.62f;
constexpr float kUpFrom = 0.5f, kUpTo = 0.85f;

}  // namespace

void howtoplay::OnStart() {
  Howtoplay = this;
  if (!howtostyle) howtostyle = gameObject().FindChild("stylemuving");
  if (howtostyle && !howtostylerotay) howtostylerotay = howtostyle->FindChild("img");
  ShowWords(-1);
}

void howtoplay::OnFrame() {
  if (!Playermuving::isplay) {
    // A hint left running would still change the game's speed.
    StopAllSequences();
    if (waitingfor != Direction::Null) Release();
    busy_ = false;
    gameObject().SetActive(false);
    return;
  }
  if (!Makesupway::isnewgame) return;
  const Playermuving* runner = Playermuving::player.get();
  if (!runner || busy_) return;
  const float z = runner->transform().position().z;
  if (rightbol && z > kRightAt) StartSequence(ringht());
  if (Leftbol && z > kLeftAt) StartSequence(left());
  if (upbol && z > kUpAt) StartSequence(up());
  if (downbol && z > kDownAt) StartSequence(down());
}

Image* howtoplay::picture() const { return howtostylerotay ? howtostylerotay->GetComponent<Image>() : nullptr; }

void howtoplay::ShowWords(int index) {
  for (int i = 0; i < static_cast<int>(hinttexts.size()); ++i) Show(hinttexts[static_cast<std::size_t>(i)], i == index);
}

// The hand at a point of its sweep (0 to 1), fading toward the end.
void howtoplay::Place(const Hint& hint, float along) {
  const Screen s = ScreenOf(*this);
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const float x = (hint.fromX + (hint.toX - hint.fromX) * along) * w;
  const float y = (hint.fromY + (hint.toY - hint.fromY) * along) * h;
  if (howtostyle) howtostyle->transform().SetPosition({x, y, 0.0f});
  if (howtostylerotay) howtostylerotay->transform().SetLocalEulerAngles({0.0f, 0.0f, hint.degrees});
  if (Image* image = picture()) image->colour.w = 1.0f - 0.6f * along;
}

void howtoplay::Release() {
  waitingfor = Direction::Null;
  if (swipes) swipes->only = Direction::Null;
  ShowWords(-1);
  time().timeScale = heldScale_;
}

Sequence howtoplay::Held(const Hint& hint) {
  this->*hint.flag = false;
  busy_ = true;
  // The hint shows from its depth; the game waits where the swipe is due, just before its
  // obstacle, and not in the slow start of a run, when swipes do nothing.
  int step = 0;
  const auto due = [&hint] {
    const Playermuving* runner = Playermuving::player.get();
    return Playermuving::speedmuving > kSwipesFrom && !Paused() && runner &&
           runner->transform().position().z > hint.holdAt;
  };
  while (!due()) {
    Place(hint, static_cast<float>(step) / kSweepSteps);
    step = (step + 1) % (kSweepSteps + 1);
    co_await wait_unscaled_seconds(kStepWait);
  }
  const std::size_t way = static_cast<std::size_t>(hint.swipe);
  if (swipes && swipes->made[way] > madeBefore_[way]) {
    // Already done as the hint would ask: nothing to wait for.
    madeBefore_ = swipes->made;
    busy_ = false;
    if (hint.last) FinishHints();
    co_return;
  }
  heldScale_ = time().timeScale > 0.0f ? time().timeScale : kFirstRunEnd;
  waitingfor = hint.swipe;
  const int before = swipes ? swipes->swipes : 0;
  if (swipes) swipes->only = hint.swipe;
  ShowWords(hint.words);
  while (!swipes || swipes->swipes == before) {
    // A pause and its countdown give the game its speed back: the hint takes it again.
    if (!Paused()) time().timeScale = 0.0f;
    Place(hint, static_cast<float>(step) / kSweepSteps);
    step = (step + 1) % (kSweepSteps + 1);
    co_await wait_unscaled_seconds(kStepWait);
  }
  Release();
  if (swipes) madeBefore_ = swipes->made;
  busy_ = false;
  if (hint.last) FinishHints();
}

// The down hint's end: the game's time scale to 0.8, the social network told that the first
// run's hints are over, the overlay hidden.
void howtoplay::FinishHints() {
  time().timeScale = kFirstRunEnd;
  if (SocialNetwork* social = services().social; social && social->IsInitialized())
    social->LogAppEvent("fb_mobile_tutorial_completion", 1.0f);
  gameObject().SetActive(false);
}

Sequence howtoplay::ringht() {
  static constexpr Hint kHint{&howtoplay::rightbol, Direction::Right, 0, 0.15f, kSideY, 0.85f, kSideY, 0.0f, kRightHold, false};
  return Held(kHint);
}

Sequence howtoplay::left() {
  static constexpr Hint kHint{&howtoplay::Leftbol, Direction::Left, 1, 0.85f, kSideY, 0.15f, kSideY, 180.0f, kLeftHold, false};
  return Held(kHint);
}

Sequence howtoplay::up() {
  static constexpr Hint kHint{&howtoplay::upbol, Direction::Jump, 2, 0.5f, kUpFrom, 0.5f, kUpTo, 90.0f, kUpHold, false};
  return Held(kHint);
}

Sequence howtoplay::down() {
  static constexpr Hint kHint{&howtoplay::downbol, Direction::Duck, 3, 0.5f, kUpTo, 0.5f, kUpFrom, -90.0f, kDownHold, true};
  return Held(kHint);
}

}  // namespace lr
