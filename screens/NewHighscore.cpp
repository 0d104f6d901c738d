/*
 * Drifts a label back along its own z axis until its target is near, and nudges it forward again
 * on request.
 */
#include "screens/NewHighscore.h"

#include "platform/math.h"
#include "platform/time.h"

namespace lr {

void NewHighscore::OnStart() { newhigh = this; }

void NewHighscore::OnFrame() {
  if (!getnewPosition) return;
  if (Distance(transform().position(), getnewPosition->transform().position()) > 1.0f)
    transform().Translate({0.0f, 0.0f, -time().deltaTime});
}

void NewHighscore::backtotranform() { transform().Translate({0.0f, 0.0f, 0.6f}); }

}  // namespace lr
