#pragma once
// Small helpers shared by the runner's source files.

#include "platform/object.h"
#include "player/Manageritem.h"

namespace lr::runner {

inline void Show(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline bool Flying() { return Manageritem::baycoin || Manageritem::baylongcoin; }

}  // namespace lr::runner
