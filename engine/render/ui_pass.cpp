// The widget pass: the interface's triangles over the scene, pictures as textures.

#include <algorithm>
#include <cmath>

#include "engine/render/renderer_local.h"

namespace lr {

namespace {

// Both axes must hold, so the default rectangle (0,0) to (-1,-1) means no clip. Equal corners
// still count as a clip: 10 to 10 gives a scissor of zero width, which draws nothing.
bool HasClip(const UiDrawCommand& c) { return c.clipMax.x >= c.clipMin.x && c.clipMax.y >= c.clipMin.y; }

// Two commands without a clip match whatever their unused rectangles hold, so they can still share
// a draw call.
bool SameClip(const UiDrawCommand& a, const UiDrawCommand& b) {
  if (HasClip(a) != HasClip(b)) return false;
  return !HasClip(a) || (a.clipMin == b.clipMin && a.clipMax == b.clipMax);
}

// Widened before multiplying, so a large picture can't overflow int. A negative size would turn
// huge here, which is why the caller tests the sizes first.
std::size_t BytesOf(const UiPicture& p) {
  return static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * (p.alphaOnly ? 1u : 4u);
}

}  // namespace

const GpuPicture* Renderer::Impl::UploadPicture(const UiPicture& picture) {
  // A picture painted on its first use is painted here, at its first upload.
  const std::vector<std::uint8_t>& rgba = picture.Pixels();
  // A picture whose pixels are fewer than its size says would make GL read past them.
  if (picture.width <= 0 || picture.height <= 0 || rgba.size() < BytesOf(picture)) return nullptr;
  GpuPicture& gpu = pictures[&picture];
  const bool sameShape = gpu.texture && gpu.width == picture.width && gpu.height == picture.height &&
                         gpu.alphaOnly == picture.alphaOnly;
  // The map is keyed by address, so the buffer pointer is compared too: another picture at a
  // reused address, with equal size and version, is noticed when its pixels lie elsewhere.
  const bool current = sameShape && gpu.version == picture.version && gpu.pixels == rgba.data();
  // Stamped before the early return, or a picture that never changes would look unused and lose
  // its texture while on screen.
  gpu.usedFrame = frame;
  if (current) return &gpu;
  if (!gpu.texture) glGenTextures(1, &gpu.texture);
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  // Rows are tightly packed. With GL's default alignment of 4, an alpha-only picture 5 wide would
  // be read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum format = picture.alphaOnly ? GL_RED : GL_RGBA;
  if (sameShape) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, format, GL_UNSIGNED_BYTE, rgba.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, picture.alphaOnly ? GL_R8 : GL_RGBA8, picture.width, picture.height, 0, format,
                 GL_UNSIGNED_BYTE, rgba.data());
    // The default minifying filter wants mipmaps, and without them the texture would be
    // incomplete. These settings stay with the texture, so rewriting its pixels in place needn't
    // repeat them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  gpu.width = picture.width;
  gpu.height = picture.height;
  gpu.alphaOnly = picture.alphaOnly;
  gpu.version = picture.version;
  gpu.pixels = rgba.data();
  ++stats.uploads;
  return &gpu;
}

void Renderer::Impl::FreeUnusedPictures() {
  // Pictures not drawn for a while (their widget hidden or gone) give their textures back.
  constexpr std::int64_t kKeepFrames = 120;
  // With a sweep every 60 frames, a picture last used at frame 60 survives frame 180 (120 is not
  // over the limit) and goes at 240. Drawn again later, it gets a new entry and a fresh upload.
  for (auto it = pictures.begin(); it != pictures.end();) {
    if (frame - it->second.usedFrame > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = pictures.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::Impl::DrawInterface() {
  // Comes before the early return, so textures are released even while there is no interface to
  // draw.
  if (frame % 60 == 0) {
    FreeUnusedPictures();
    FreeUnusedViewTargets();
  }
  if (!ui || ui->commands.empty() || ui->vertices.empty()) return;
  const std::vector<UiVertex>& vertices = ui->vertices;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up: 0.5 over 0.5 gives 0.75, where
  // GL_SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram.program);
  glUniform2f(uiProgram.screen, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(uiProgram.picture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);

  const std::vector<UiDrawCommand>& commands = ui->commands;
  std::size_t i = 0;
  while (i < commands.size()) {
    const UiDrawCommand& first = commands[i];
    // Neighbours with the same picture and clip whose vertices follow on go in one call.
    std::uint64_t begin = first.firstVertex, end = begin + first.vertexCount - first.vertexCount % 3;
    std::size_t next = i + 1;
    // Commands 0+6 and 6+6 become one draw of 12 vertices. Only neighbours join, which keeps the
    // drawing order. A first count of 8 is cut to 6, so a follower starting at 8 begins its own
    // batch.
    while (next < commands.size() && commands[next].picture == first.picture &&
           commands[next].view.get() == first.view.get() && SameClip(commands[next], first) &&
           commands[next].firstVertex == end && commands[next].vertexCount % 3 == 0) {
      end += commands[next].vertexCount;
      ++next;
    }
    // Advanced before the skips below, each of which would otherwise loop on the same batch
    // forever.
    i = next;
    if (end <= begin || end > vertices.size()) continue;  // a range outside the list draws nothing

    int mode = 0;
    if (const ModelView* view = first.view.get()) {
      const auto target = viewTargets.find(view);
      if (target == viewTargets.end() || !target->second.valid) continue;
      glBindTexture(GL_TEXTURE_2D, target->second.texture);
      mode = 1;
    } else if (first.picture) {
      const GpuPicture* gpu = UploadPicture(*first.picture);
      if (!gpu) continue;
      // Bound here as well, since UploadPicture returns a current picture's texture without
      // binding it.
      glBindTexture(GL_TEXTURE_2D, gpu->texture);
      mode = first.picture->alphaOnly ? 2 : 1;
    }
    glUniform1i(uiProgram.mode, mode);
    if (HasClip(first)) {
      // Rounded outwards so partly covered edge pixels stay: 10.4 to 20.2 becomes 10 to 21.
      // Scissor and interface both start at the bottom left, so y needs no flip.
      const int x0 = static_cast<int>(std::floor(first.clipMin.x)), y0 = static_cast<int>(std::floor(first.clipMin.y));
      const int x1 = static_cast<int>(std::ceil(first.clipMax.x)), y1 = static_cast<int>(std::ceil(first.clipMax.y));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(begin), static_cast<GLsizei>(end - begin));
    ++stats.interfaceDrawCalls;
  }
  // Scissor and depth mask also govern glClear: left as they are, a later clear would miss pixels
  // outside the last clip and leave the depth buffer untouched.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace lr
