/*
 * Sets its object to expire, then plays its sound if the name, the profile's setting and the sound
 * manager allow it.
 */
#include "track/effectcoin.h"

#include "audio_settings/Soundmanager.h"
#include "economy/managerdata.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace lr {

namespace {

constexpr float kLifetime = 0.3f;

}  // namespace

void effectcoin::OnCreate() {
  // Comes before the early returns, so silent effects expire too.
  world().Destroy(&gameObject(), kLifetime);
  if (gameObject().name() == "bum2") return;
  const managerdata* profile = managerdata::manager.get();
  if (!profile || profile->getsetting() != 1) return;
  // A missing sound manager does not silence the effect, while a missing profile does.
  if (const Soundmanager* sounds = Soundmanager::soundmanager.get(); sounds && !sounds->effectsOn) return;
  if (AudioSource* sound = gameObject().GetComponent<AudioSource>()) {
    sound->SetPitch(Soundmanager::pitchsound);
    sound->Play();
  }
}

}  // namespace lr
