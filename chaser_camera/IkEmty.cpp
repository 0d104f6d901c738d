/*
 * Aims both of the chaser's hands at one point on the runner, through a callback the Animator
 * calls. The point is chosen by character name at start or when sEttaget is called again.
 */
#include "chaser_camera/IkEmty.h"

#include <string>

#include "chaser_camera/selection.h"
#include "economy/managerdata.h"
#include "platform/animation.h"

namespace lr {

void IkEmty::OnCreate() {
  IKMAGNET = this;
  animator_ = gameObject().GetComponent<Animator>();
  if (animator_) animator_->SetBeforeHands([this] { PlaceHands(); });
}

void IkEmty::OnStart() {
  // Must come before sEttaget, which copies this pointer into maintaget.
  positionmangnetlgirl = ActiveNeck();
  sEttaget();
}

void IkEmty::OnDestroy() {
  if (Animator* animator = animator_.get()) animator->SetBeforeHands({});
}

void IkEmty::sEttaget() {
  const managerdata* profile = managerdata::manager.get();
  const std::string character = profile ? profile->Getnowcharacter() : std::string();
  // With no profile or another name, none of these match and maintaget keeps its earlier value.
  if (character == "nvchinh") maintaget = positionmangnetl;
  if (character == "nvgirl") maintaget = positionmangnetlgirl;
  if (character == "nvgau") maintaget = positionmangnetlgau;
}

void IkEmty::PlaceHands() {
  // Here iklegth is the left hand's weight; in IKanimation the field of that name is the right
  // hand's.
  animator_->SetHandWeight(Hand::Left, iklegth);
  animator_->SetHandWeight(Hand::Right, iklegth1);
  if (!maintaget) return;
  const Vec3 goal = maintaget->transform().position();
  animator_->SetHandGoal(Hand::Left, goal);
  animator_->SetHandGoal(Hand::Right, goal);
}

}  // namespace lr
