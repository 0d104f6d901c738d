#pragma once
// Small helpers shared by the controller's death, video and game-over sources.

#include <string>

#include "economy/managerdata.h"
#include "platform/object.h"

namespace lr::flow_local {

inline managerdata* Profile() { return managerdata::manager.get(); }
inline int KeysOwned() { return Profile() ? Profile()->getkey() : 0; }
inline int BestScore() { return Profile() ? Profile()->getmuving() : 0; }
inline int CoinTotal() { return Profile() ? Profile()->Getcoin() : 0; }
inline std::string CharacterName() { return Profile() ? Profile()->Getnowcharacter() : std::string(); }

}  // namespace lr::flow_local
