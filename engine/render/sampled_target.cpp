// The multisampled framebuffers the scene and the model views are drawn into before their
// samples are resolved into the picture shown or read.

#include "engine/render/renderer_local.h"

namespace lr {

void MakeSampledTarget(SampledTarget* target) {
  glGenFramebuffers(1, &target->framebuffer);
  glGenRenderbuffers(1, &target->colour);
  glGenRenderbuffers(1, &target->depth);
}

void FreeSampledTarget(SampledTarget* target) {
  glDeleteFramebuffers(1, &target->framebuffer);
  glDeleteRenderbuffers(1, &target->colour);
  glDeleteRenderbuffers(1, &target->depth);
  *target = SampledTarget{};
}

bool StoreSampledTarget(const SampledTarget& target, int samples, int w, int h, GLenum colourFormat) {
  glBindRenderbuffer(GL_RENDERBUFFER, target.colour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colourFormat, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace lr
