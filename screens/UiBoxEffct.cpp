/*
 * Runs both halves of a sparkle: an object named "imgshow" emits template copies as its children,
 * while objects tagged "bum" pick a speed and a timed end at start, then move each frame.
 */
#include "screens/UiBoxEffct.h"

#include "platform/random.h"
#include "platform/time.h"
#include "platform/world.h"

namespace lr {

namespace {

constexpr float kSparkLife = 1.5f;

}  // namespace

int SparkSpeed(int draw) { return draw >= -1 && draw <= 1 ? 10 : draw; }

void UiBoxEffct::OnStart() {
  if (!gameObject().CompareTag("bum")) return;
  speedx = static_cast<float>(SparkSpeed(random().Range(-15, 15)));
  speedy = static_cast<float>(SparkSpeed(random().Range(-15, 15)));
  world().Destroy(&gameObject(), kSparkLife);
}

void UiBoxEffct::OnFrame() {
  if (gameObject().name() == "imgshow") {
    timer += time().deltaTime;
    if (timer >= delay && intance) {
      const Transform& at = transform();
      world().Instantiate(intance, at.position(), at.rotation(), &gameObject());
      // The excess is dropped, not carried over: with a 0.1 s delay and 0.04 s frames, a spark
      // comes every third frame, 0.12 s apart.
      timer = 0.0f;
    }
  }
  // Per frame, not per second: the sparks fly faster on a faster screen.
  if (gameObject().CompareTag("bum")) transform().Translate({speedx, speedy, 0.0f}, Space::Self);
}

}  // namespace lr
