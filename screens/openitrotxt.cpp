#include "screens/openitrotxt.h"

#include <algorithm>
#include <cmath>

#include "audio_settings/AccessSettings.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace lr {

namespace {

// How far a widget's middle stands above its position (a widget placed from its top edge
// has its middle below it), as last laid out; 0 for anything else.
float MiddleAbovePosition(const GameObject& o) {
  const Widget* w = o.GetComponent<Widget>();
  if (!w) return 0.0f;
  const UiRect r = w->screenRect();
  return (r.min.y + r.max.y) * 0.5f - o.transform().position().y;
}

constexpr float kLetterApart = 0.05f;
constexpr float kRiseWait = 0.001f;  // a frame
constexpr float kRisePixels = 15.0f;
constexpr int kMaxMoves = 100;
constexpr float kHold = 1.5f;
constexpr float kLeaveWait = 0.01f;
constexpr float kLeavePixels = -10.0f;

}  // namespace

void openitrotxt::OnStart() {
  if (!amin) amin = gameObject().GetComponent<Animator>();
  text.clear();
  if (!load) return;
  for (int i = 0; i < load->childCount(); ++i) text.push_back(load->child(i));
}

void openitrotxt::startopen() {
  if (ReducedMotion(services().store)) {
    // The title's words stand still for as long as the letters would have flown, then the
    // title goes as ever.
    StartSequence(StandStill());
    return;
  }
  Show(still, false);
  Show(load, true);
  StartSequence(Openletters());
}

void openitrotxt::off() {
  gameObject().SetActive(false);
  Show(still, true);
}

Sequence openitrotxt::StandStill() {
  Show(load, false);
  Show(still, true);
  co_await wait_seconds(kLetterApart * static_cast<float>(text.size()) + kHold);
  if (amin) amin->SetBool("exir", true);
}

Sequence openitrotxt::Openletters() {
  co_await next_frame();  // the letters just shown take their places first
  for (GameObject* letter : text) {
    StartSequence(Rise(letter));
    co_await wait_seconds(kLetterApart);
  }
}

Sequence openitrotxt::Rise(GameObject* letter) {
  x += 1;
  const Screen* screen = services().screen;
  const int height = screen ? screen->height : Screen{}.height;
  // The line the letter's middle comes to: the middle of the title's own words.
  const float line = still ? still->transform().position().y + MiddleAbovePosition(*still) - MiddleAbovePosition(*letter)
                           : static_cast<float>((height / 10) * 4);
  // Coming down from above, they stop on the line; rising from below, at it or just past.
  const float down = letter->transform().position().y > line ? -1.0f : 1.0f;
  for (int moves = 0; moves < kMaxMoves && (letter->transform().position().y - line) * down < 0.0f; ++moves) {
    letter->transform().Translate({0.0f, down * std::min(kRisePixels, std::abs(letter->transform().position().y - line)), 0.0f},
                                  Space::World);
    co_await wait_seconds(kRiseWait);
  }
  if (x != static_cast<int>(text.size())) co_return;
  // The last letter to rise sends them all away.
  co_await wait_seconds(kHold);
  for (GameObject* each : text) {
    StartSequence(Leave(each));
    co_await wait_seconds(kLetterApart);
  }
  if (amin) amin->SetBool("exir", true);
}

Sequence openitrotxt::Leave(GameObject* letter) {
  for (int moves = 0; moves < kMaxMoves; ++moves) {
    letter->transform().Translate({kLeavePixels, 0.0f, 0.0f}, Space::World);
    co_await wait_seconds(kLeaveWait);
  }
}

}  // namespace lr
