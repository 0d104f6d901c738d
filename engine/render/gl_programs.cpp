// The renderer's shader programs, GLSL ES 3.00 (phones and WebGL2 run the same).

#include <algorithm>
#include <vector>

#include "engine/render/renderer_local.h"

namespace lr {

namespace {

// Flat-colour meshes: light per vertex, which suits faceted low-poly models; fog per
// fragment from the offset to the camera, so a long ground polygon fogs along its length.
// Normals follow the instance's rotation and inverse scale.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uMaterialColour;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;

out vec4 vColour;
out highp vec3 vFromCamera;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vFromCamera = world.xyz - uCameraPosition;
  vec4 base = aColour * uMaterialColour;
  vec3 rgb = base.rgb;
  if (uLit > 0.5) {
    mat3 m = mat3(model);
    vec3 inverseSquares = vec3(1.0 / max(dot(m[0], m[0]), 1e-12),
                               1.0 / max(dot(m[1], m[1]), 1e-12),
                               1.0 / max(dot(m[2], m[2]), 1e-12));
    vec3 n = normalize(m * (aNormal * inverseSquares));
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    rgb *= uAmbient + uLightColour * diffuse;
  }
  vColour = vec4(rgb, base.a);
}
)";

// Fog blends linearly with distance: with a range of 10 to 50, a fragment 30 away keeps half its
// own colour. The max keeps the division defined when both ends are equal. The offset and distance
// are highp because length squares them, and a mediump float is only guaranteed up to about 16000,
// which a distance of 130 already passes.
constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
uniform float uFogOn;
uniform highp vec2 uFogRange;
uniform vec3 uFogColour;
in vec4 vColour;
in highp vec3 vFromCamera;
out vec4 fragColour;
void main() {
  vec3 rgb = vColour.rgb;
  if (uFogOn > 0.5) {
    highp float d = length(vFromCamera);
    float clear = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    rgb = mix(uFogColour, rgb, clear);
  }
  fragColour = vec4(rgb, vColour.a);
}
)";

// Widgets: triangles in screen pixels, flat, pictured, or coloured through an alpha picture.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 never samples the picture, mode 1 tints it, and other values read only its red channel as
// coverage: red 0.5 under a vertex alpha of 0.8 gives 0.4.
constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
uniform int uMode;
uniform sampler2D uPicture;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
  if (uMode == 0) {
    fragColour = vColour;
  } else if (uMode == 1) {
    fragColour = texture(uPicture, vUv) * vColour;
  } else {
    fragColour = vec4(vColour.rgb, vColour.a * texture(uPicture, vUv).r);
  }
}
)";

// Returns a shader the caller must delete, or 0 with the driver's log in error. The error string
// is written only on failure, so it must point to a real string and may hold older text after a
// success.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // A driver may report a length of 0 when it has no log; the one zeroed byte then still makes
  // log.data() a terminated, empty string.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// Compiles both stages and links them into a program that the caller owns. Each failing path
// deletes what was created before it and returns 0, so a caller has nothing to release after a
// failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return 0;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    // The vertex shader belongs to no program yet, so nothing else would free it.
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: GL keeps it until the program goes. Doing this
  // before the link check serves both outcomes, as deleting the program later frees the shaders
  // too.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  *error = std::string("shader link: ") + log.data();
  glDeleteProgram(program);
  return 0;
}

// The names must match the uniforms in the mesh sources exactly. A missing or optimised-out
// uniform gives location -1, which glUniform calls ignore silently, so a misspelling shows up only
// in the picture. Locations belong to this one linked program and must be fetched again after a
// rebuild. On failure program is 0 and the locations keep their former values.
bool BuildMeshProgram(MeshProgram* out, std::string* error) {
  out->program = BuildProgram(kMeshVertex, kMeshFragment, error);
  if (!out->program) return false;
  const GLuint p = out->program;
  out->viewProjection = glGetUniformLocation(p, "uViewProjection");
  out->cameraPosition = glGetUniformLocation(p, "uCameraPosition");
  out->materialColour = glGetUniformLocation(p, "uMaterialColour");
  out->lit = glGetUniformLocation(p, "uLit");
  out->lightDirection = glGetUniformLocation(p, "uLightDirection");
  out->lightColour = glGetUniformLocation(p, "uLightColour");
  out->ambient = glGetUniformLocation(p, "uAmbient");
  out->fogOn = glGetUniformLocation(p, "uFogOn");
  out->fogRange = glGetUniformLocation(p, "uFogRange");
  out->fogColour = glGetUniformLocation(p, "uFogColour");
  return true;
}

// Follows the same contract as BuildMeshProgram. The screen uniform must be in the same pixels as
// the vertex positions: at 1080 by 1920, (540, 960) lands in the centre, with y growing upwards.
// The picture uniform takes a texture unit's index, not a texture name.
bool BuildUiProgram(UiProgram* out, std::string* error) {
  out->program = BuildProgram(kUiVertex, kUiFragment, error);
  if (!out->program) return false;
  out->screen = glGetUniformLocation(out->program, "uScreen");
  out->mode = glGetUniformLocation(out->program, "uMode");
  out->picture = glGetUniformLocation(out->program, "uPicture");
  return true;
}

}  // namespace lr
