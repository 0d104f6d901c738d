/*
 * Answers two questions about widgets from outside the interface: what an object's widget
 * components hold now, and whether a press at the centre of a named button would reach it. The
 * second runs its checks in order and stops at the first that fails, leaving a status and a
 * message. The later checks use a layout made on the spot, through the same hit test as ButtonAt.
 */
#include "engine/ui/ui_query.h"

#include <vector>

#include "engine/ui/layout.h"

namespace lr {

std::optional<WidgetReadout> ReadWidget(const GameObject& object) {
  WidgetReadout r;
  // These four kinds fill no field, so an object with only them gives an empty readout rather than
  // nullopt.
  bool widget = object.GetComponent<Widget>() || object.GetComponent<Panel>() || object.GetComponent<ScrollView>() ||
                object.GetComponent<Canvas>();
  if (const Label* l = object.GetComponent<Label>()) r.text = l->text;
  if (const Image* i = object.GetComponent<Image>()) r.fill = i->fillAmount;
  if (const Slider* s = object.GetComponent<Slider>()) {
    r.value = s->value();
    r.max = s->maxValue();
  }
  if (const Button* b = object.GetComponent<Button>()) r.interactable = b->clickable();
  widget = widget || r.text || r.fill || r.value || r.interactable;
  if (!widget) return std::nullopt;
  return r;
}

ClickTarget FindClickTarget(World& world, const Screen& screen, std::string_view name) {
  ClickTarget t;
  // Appended rather than concatenated: g++ 12 at -O3 warns falsely (-Wrestrict) on the sum.
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted.append("'").append(name).append("'");
  GameObject* object = world.Find(name);
  if (!object) {
    t.object = world.FindIncludingHidden(name);
    t.status = t.object ? ClickStatus::Hidden : ClickStatus::Missing;
    t.error = t.object ? quoted + " is hidden" : "no object named " + quoted;
    return t;
  }
  t.object = object;
  const Button* button = object->GetComponent<Button>();
  if (!button) {
    t.status = ClickStatus::NotAButton;
    t.error = quoted + " is not a button";
    return t;
  }
  if (!button->clickable()) {
    t.status = ClickStatus::Disabled;
    t.error = quoted + " is disabled";
    return t;
  }
  std::vector<Canvas*> order;
  std::vector<CanvasLayout> canvases;
  LayoutAll(world, screen, order, canvases);
  const LaidOutWidget* laid = nullptr;
  for (const CanvasLayout& c : canvases)
    if ((laid = c.FindWidget(object))) break;
  // Stands for both failures below; later outcomes overwrite it.
  t.status = ClickStatus::OffScreen;
  if (!laid) {
    t.error = quoted + " is not on a shown canvas";
    return t;
  }
  // Only the centre is tested: a button covered just at one corner still ends as Ok.
  t.centre = laid->toScreen.Apply(laid->rect.centre());
  const UiRect screenRect{Vec2(0.0f), Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height))};
  // Hit also applies the clip, so a centre on screen but outside its scroll window fails here.
  if (!screenRect.Contains(t.centre) || !laid->Hit(t.centre)) {
    t.error = quoted + " is off the screen or scrolled out of view";
    return t;
  }
  // ButtonAt climbs from the topmost widget to its nearest button, so a panel inside this button
  // doesn't count as covering it.
  if (ButtonAt(canvases, t.centre) != button) {
    const PointerHit top = PickWidget(canvases, t.centre);
    t.status = ClickStatus::Covered;
    t.error = quoted + " is covered by '" + (top ? top.hit().object->name() : std::string("?")) + "'";
    return t;
  }
  t.status = ClickStatus::Ok;
  return t;
}

}  // namespace lr
