// The web page draws into its canvas's WebGL 2 context (the window's); there is no context
// without a canvas.

#include "engine/render/offscreen_context.h"

namespace lr {

struct OffscreenContext::Impl {
  std::string renderer;
  std::string version;
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
  *error = "the web page draws only into its canvas (no offscreen context)";
  return nullptr;
}

OffscreenContext::OffscreenContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenContext::~OffscreenContext() = default;
bool OffscreenContext::MakeCurrent() { return false; }
const std::string& OffscreenContext::renderer() const { return impl_->renderer; }
const std::string& OffscreenContext::version() const { return impl_->version; }

}  // namespace lr
