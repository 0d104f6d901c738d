/*
 * Takes its own object at creation, then each frame passes it to `DriveTowardRunner`, which
 * decides whether it moves.
 */
#include "track/Moving.h"

#include "platform/time.h"
#include "track/Shipmuving.h"

namespace lr {

void Moving::OnCreate() {
  con = &gameObject();
  alowmuving = true;
}

void Moving::OnFrame() {
  if (con) DriveTowardRunner(*con, kSpeed, time().deltaTime);
}

}  // namespace lr
