/*
 * Sorts by tag what enters and leaves a trigger volume. Entry enables components and shows
 * children; leaving destroys coins and items and hides obstacles by their root. Both depend on the
 * collider that `GetStartrotay` switches.
 */
#include "track/goodCPU.h"

#include <string_view>

#include "chaser_camera/Camerafolow.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "player/Chekdestroi.h"
#include "player/Playermuving.h"
#include "track/Intheitem.h"

namespace lr {

namespace {

constexpr float kLaneSide = 0.1f;        // a coin further out than this is in an outer lane
constexpr float kHidesFrom = 30.0f;      // runner z from which obstacles behind are hidden
constexpr float kRunFarClip = 100.0f;

bool IsObstacleTag(const GameObject& object) {
  for (const std::string_view tag : {"die", "ship", "shipnotdie", "thanhchan", "cau", "taucat"})
    if (object.CompareTag(tag)) return true;
  return false;
}

// Segments that carry obstacles of their own: hiding them would take the road away.
bool NeverHidden(const GameObject& root) {
  const std::string& name = root.name();
  return name == "map4" || name == "mainmap" || name == "maphd";
}

void ShowFirstChild(GameObject& object) {
  if (GameObject* first = object.child(0)) first->SetActive(true);
}

}  // namespace

bool IsVolumeItemTag(const GameObject& object) {
  for (const std::string_view tag : {"bay", "baycao", "iteamgiay", "hopqua", "key", "namcham", "van"})
    if (object.CompareTag(tag)) return true;
  return false;
}

void goodCPU::OnCreate() { intance = this; }

void goodCPU::OnTriggerEnter(Collider& other) {
  GameObject& object = other.gameObject();
  if (object.CompareTag("hidecoin")) {
    ShowFirstChild(object);
  } else if (object.CompareTag("coin")) {
    if (Chekdestroi* checks = object.GetComponent<Chekdestroi>()) checks->SetEnabled(true);
    ShowFirstChild(object);
    const Vec3 at = object.transform().position();
    // The bounds are strict, so a coin at exactly 0.1 still counts as centre.
    GameObject* glint = at.x < -kLaneSide ? bumleft : at.x > kLaneSide ? bumright : bum;
    if (glint) {
      // Each lane has a single glint, so the next coin in that lane takes it over. It is moved
      // before it is shown, so that it does not appear at its old place.
      glint->transform().SetPosition(at);
      glint->SetActive(true);
    }
  } else if (IsVolumeItemTag(object)) {
    if (Intheitem* turn = object.GetComponent<Intheitem>()) turn->SetEnabled(true);
  }
}

void goodCPU::OnTriggerLeave(Collider& other) {
  GameObject& object = other.gameObject();
  // Handled before the runner's position is looked at, so coins and items go even at the very
  // start of the road.
  if (object.CompareTag("coin") || IsVolumeItemTag(object)) {
    world().Destroy(&object);
    return;
  }
  if (!IsObstacleTag(object)) return;
  const Playermuving* runner = Playermuving::player.get();
  // At exactly 30, or with no runner, nothing is hidden.
  if (!runner || runner->transform().position().z <= kHidesFrom) return;
  // The first obstacle to leave hides everything under its root, including parts still inside the
  // volume.
  GameObject* root = object.root();
  if (!NeverHidden(*root)) root->SetActive(false);
}

void goodCPU::GetStartrotay(bool value) {
  // Switching off stops here and leaves the far clip plane as it was.
  if (Collider* volume = gameObject().GetComponent<Collider>()) volume->SetEnabled(value);
  if (!value) return;
  if (Camerafolow* follow = Camerafolow::camfolowplayer.get())
    if (Camera* view = follow->gameObject().GetComponent<Camera>()) view->farClipPlane = kRunFarClip;
}

}  // namespace lr
