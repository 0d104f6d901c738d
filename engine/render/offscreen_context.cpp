/*
 * Creates an OpenGL ES 3 context without a window and keeps its EGL handles together in one Impl.
 * Create tries Mesa's surfaceless platform first and falls back to the default display, running
 * the same MakeContext steps on either. Those steps store each handle as soon as it exists, so a
 * failure at any point leaves the cleanup to Impl's destructor. On success the new context is
 * already current on the calling thread, which is what allows the renderer and version strings to
 * be read straight away.
 */
#include "engine/render/offscreen_context.h"

#include <cstdio>
#include <cstring>

#include <epoxy/egl.h>

namespace lr {

struct OffscreenContext::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  std::string renderer;
  std::string version;

  // Copes with a half-made Impl by destroying only the handles that were set. It first clears the
  // calling thread's current context, so a thread that goes on using another context must choose
  // it again with MakeCurrent.
  ~Impl() {
    if (display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
    if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
    // The display stays initialised: EGL shares one display per platform across the whole
    // process, so ending it would end every other context on it.
    eglReleaseThread();
  }
};

namespace {

// eglGetError reports on the latest EGL call in this thread and resets the code, so this must run
// directly after the call that failed.
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

// glGetString gives null on an error, which a std::string must not be built from.
std::string GlString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

// Matches whole names in a space-separated list. Looking for EGL_KHR_image in "EGL_KHR_image_base
// EGL_KHR_image" rejects the first hit because an underscore follows it, then accepts the second.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t length = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length)
    if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
  return false;
}

// A context on `display`: surfaceless when the display allows it, else on a 16x16 pbuffer.
bool MakeContext(OffscreenContext::Impl& impl, std::string* error) {
  EGLint major = 0, minor = 0;
  if (!eglInitialize(impl.display, &major, &minor)) {
    *error = EglError("eglInitialize");
    return false;
  }
  // The bound API is per-thread state that decides which kind of context eglCreateContext makes,
  // so it has to be set first.
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    *error = EglError("eglBindAPI(OpenGL ES)");
    return false;
  }
  const bool surfaceless = HasExtension(eglQueryString(impl.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
  // The surface type is spelled out even when it is 0, because EGL's default would demand
  // configurations that can draw to windows.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                     EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call can succeed and still match nothing, so the count is checked as well.
  if (!eglChooseConfig(impl.display, configAttributes, &config, 1, &count) || count < 1) {
    *error = "no EGL configuration for OpenGL ES 3";
    return false;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  impl.context = eglCreateContext(impl.display, config, EGL_NO_CONTEXT, contextAttributes);
  if (impl.context == EGL_NO_CONTEXT) {
    *error = EglError("eglCreateContext(OpenGL ES 3.0)");
    return false;
  }
  if (!surfaceless) {
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    impl.surface = eglCreatePbufferSurface(impl.display, config, pbufferAttributes);
    if (impl.surface == EGL_NO_SURFACE) {
      *error = EglError("eglCreatePbufferSurface");
      return false;
    }
  }
  // Without a pbuffer the surface is still EGL_NO_SURFACE, which is accepted here thanks to the
  // surfaceless extension checked above.
  if (!eglMakeCurrent(impl.display, impl.surface, impl.surface, impl.context)) {
    *error = EglError("eglMakeCurrent");
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  auto impl = std::make_unique<Impl>();
  // Asked without a display, this lists the client extensions; the result may be null, which
  // HasExtension treats as an empty list.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  std::string surfacelessError;
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    impl->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (impl->display != EGL_NO_DISPLAY && MakeContext(*impl, &surfacelessError)) {
      impl->renderer = GlString(GL_RENDERER);
      impl->version = GlString(GL_VERSION);
      return std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(impl)));
    }
    // Replacing the Impl destroys whatever the first attempt made, so the fallback starts with no
    // handles. The first error is kept and added to the message if the fallback fails too.
    impl = std::make_unique<Impl>();
  }
  impl->display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (impl->display == EGL_NO_DISPLAY) {
    *error = "no EGL display" + (surfacelessError.empty() ? std::string() : " (surfaceless: " + surfacelessError + ")");
    return nullptr;
  }
  std::string defaultError;
  if (!MakeContext(*impl, &defaultError)) {
    *error = "cannot make an offscreen OpenGL ES 3 context: " + defaultError +
             (surfacelessError.empty() ? std::string() : "; surfaceless: " + surfacelessError);
    return nullptr;
  }
  impl->renderer = GlString(GL_RENDERER);
  impl->version = GlString(GL_VERSION);
  return std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(impl)));
}

OffscreenContext::OffscreenContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::MakeCurrent() {
  return eglMakeCurrent(impl_->display, impl_->surface, impl_->surface, impl_->context) == EGL_TRUE;
}

const std::string& OffscreenContext::renderer() const { return impl_->renderer; }
const std::string& OffscreenContext::version() const { return impl_->version; }

}  // namespace lr
