/*
 * Ties the component's enabled state to its object's visibility callbacks.
 */
#include "track/Showhide.h"

namespace lr {

void Showhide::OnBecameVisible() { SetEnabled(true); }

void Showhide::OnBecameInvisible() { SetEnabled(false); }

}  // namespace lr
