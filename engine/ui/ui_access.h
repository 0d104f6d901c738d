#pragma once
// The interface stage's hold on what the widget components keep for it: layout results,
// pressed state, scroll state, a label's shaped text. Game code never includes this.

#include <memory>

#include "platform/ui.h"

namespace lr {

struct UiAccess {
  // ---- Widget ----
  static bool laidOut(const Widget& w) { return w.laidOut_; }
  static Vec2 placedAt(const Widget& w) { return w.placedAt_; }
  static void SetLaidOut(Widget& w, UiRect rect, UiRect screenRect, Vec2 placedAt) {
    w.rect_ = rect;
    w.screenRect_ = screenRect;
    w.placedAt_ = placedAt;
    w.laidOut_ = true;
  }

  // ---- Label ----
  static std::shared_ptr<LabelLayout>& layout(Label& l) { return l.layout_; }
  static void SetLineCount(Label& l, int lines) { l.lineCount_ = lines; }
  static void SetDrawn(Label& l, float size, Vec2 extent) {
    l.drawnSize_ = size;
    l.textExtent_ = extent;
  }

  // ---- Button ----
  static void SetPressed(Button& b, bool pressed) { b.pressed_ = pressed; }

  // ---- ScrollView ----
  static void SetNormalized(ScrollView& s, Vec2 n) { s.normalized_ = n; }
  static bool TakeRequest(ScrollView& s, Vec2& out) {
    if (!s.hasRequest_) return false;
    s.hasRequest_ = false;
    out = s.request_;
    return true;
  }
  // True when the position moved or the content is another one since the last report (the
  // first layout only sets the mark): after a change of content its items are in their places.
  static bool MarkReported(ScrollView& s) {
    const Vec2 d = glm::abs(s.normalized_ - s.reported_);
    const bool changed = s.hasReported_ && (d.x > 1e-5f || d.y > 1e-5f || s.content.get() != s.reportedContent_);
    s.reported_ = s.normalized_;
    s.reportedContent_ = s.content.get();
    s.hasReported_ = true;
    return changed;
  }
  static void SetDragging(ScrollView& s, bool dragging) { s.dragging_ = dragging; }
  static void SetVelocity(ScrollView& s, Vec2 v) { s.velocity_ = v; }
};

}  // namespace lr
