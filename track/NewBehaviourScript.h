#pragma once
// A component some scene objects carry that does nothing.

#include "platform/object.h"

namespace lr {

class NewBehaviourScript : public Component {};

}  // namespace lr
