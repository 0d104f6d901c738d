#include "screens/UImanager.h"

namespace lr {

Ref<UImanager> UImanager::uimanager;
int UImanager::coinmuving = 0;
int UImanager::coin = 0;
int UImanager::coinforuplv = 5000;
// The controller's creation sets it too; the revive takes it away for a few seconds.
bool UImanager::getvan = true;

}  // namespace lr
