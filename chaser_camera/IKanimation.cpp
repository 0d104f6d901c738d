/*
 * Feeds the hand weights and goals to the model's Animator through a callback set at creation. The
 * goals are read from the scene points on each call, so moving points are followed.
 */
#include "chaser_camera/IKanimation.h"

#include "platform/animation.h"
#include "player/Manageritem.h"

namespace lr {

void IKanimation::OnCreate() {
  IKMAGNET = this;
  animator_ = gameObject().GetComponent<Animator>();
  if (animator_) animator_->SetBeforeHands([this] { PlaceHands(); });
}

void IKanimation::OnDestroy() {
  // The callback holds this component's pointer, so it is taken out before the component goes.
  if (Animator* animator = animator_.get()) animator->SetBeforeHands({});
}

void IKanimation::SetIKnamCham() { positionRighHand = positionmangnetl; }

void IKanimation::Deleteikbay() {
  iklegth1 = 0.0f;
  // With the magnet on, the right hand keeps its weight and goes on holding it.
  if (!Manageritem::hutcoin) iklegth = 0.0f;
}

void IKanimation::PlaceHands() {
  animator_->SetHandWeight(Hand::Right, iklegth);
  animator_->SetHandWeight(Hand::Left, iklegth1);
  if (positionRighHand) animator_->SetHandGoal(Hand::Right, positionRighHand->transform().position());
  if (positionLeftHand) animator_->SetHandGoal(Hand::Left, positionLeftHand->transform().position());
}

}  // namespace lr
