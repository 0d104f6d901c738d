#include "player/Manageritem.h"

namespace lr {

void Manageritem::OnCreate() {
  mngitem = this;
  DeleteAllItemWendie();
}

// The mystery box survives: it is opened after the run, whatever ended it.
void Manageritem::DeleteAllItemWendie() {
  giay = false;
  x2coin = false;
  hutcoin = false;
  baycoin = false;
  van = false;
  baylongcoin = false;
  usingbayitembuy = false;
}

}  // namespace lr
