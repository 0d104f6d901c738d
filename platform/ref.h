#pragma once
// Weak references to scene objects and components.
//
// A Ref reads as empty once its target is destroyed or its scene unloaded, so run-wide
// statics can hold components of a scene that may be gone (`Playermuving::player`).

#include <memory>

namespace lr {

// Shared between a target and every Ref to it; the target clears `alive` when it goes.
struct Lifetime {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }  // NOLINT: a Ref is assigned from a plain pointer

  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset(nullptr);
    return *this;
  }

  T* get() const { return (life_ && life_->alive) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  void Reset(T* target) {
    target_ = target;
    life_ = target ? target->lifetime() : nullptr;
  }

  T* target_ = nullptr;
  std::shared_ptr<const Lifetime> life_;
};

}  // namespace lr
