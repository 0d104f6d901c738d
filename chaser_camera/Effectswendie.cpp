/*
 * Asks for the delayed removal at creation, so it needs no timer.
 */
#include "chaser_camera/Effectswendie.h"

#include "platform/world.h"

namespace lr {

void Effectswendie::OnCreate() { world().Destroy(&gameObject(), kLifetime); }

}  // namespace lr
