#include "services/fbmanager.h"

#include "platform/service_settings.h"
#include "platform/services.h"
#include "platform/social.h"

namespace lr {

void fbmanager::OnCreate() { InitOrActivate(); }

void fbmanager::OnAppPause(bool paused) {
  if (!paused) InitOrActivate();
}

void fbmanager::InitOrActivate() {
  SocialNetwork* social = services().social;
  if (!social) return;
  if (social->IsInitialized()) {
    social->ActivateApp();
    return;
  }
  SocialSettings settings = services().settings ? services().settings->social : SocialSettings{};
  settings.locale = "en_US";
  // The network outlives the scene, so the callback reaches it rather than this component.
  social->Init(settings, [social] { social->ActivateApp(); });
}

}  // namespace lr
