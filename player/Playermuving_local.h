#pragma once
// Small helpers shared by the runner's source files.

#include "platform/object.h"
#include "player/Manageritem.h"

namespace lr::runner {

inline bool Flying() { return Manageritem::baycoin || Manageritem::baylongcoin; }

}  // namespace lr::runner
