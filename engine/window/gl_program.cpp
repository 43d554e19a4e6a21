/*
 * Compiles a vertex and a fragment shader, links them into one GL program and sends uniform values
 * to it by name. build() goes through compile() for each stage and shaderLog() for the driver's
 * message. The result replaces the held program only once the link has succeeded. Uniform
 * locations are asked of the driver on first use and then kept until the next successful build().
 * The setters write to whichever program is current, so use() has to come before them.
 */
#include "engine/window/gl_program.h"

#include "engine/window/gl_api.h"

namespace engine::gl {

namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  api.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's log length counts the closing NUL, so the text keeps that NUL at its end. A length of 0
  // still gets one character, giving the driver room for the terminator.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  api.GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  return text;
}

// Returns a shader the caller must delete, or 0 with the log in `error` and nothing left to free.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = api.CreateShader(kind);
  api.ShaderSource(shader, 1, &source, nullptr);
  api.CompileShader(shader);
  GLint ok = 0;
  api.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shaderLog(shader);
    api.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program::~Program() {
  // The entry point is tested as well, because it is null when the GL functions were never loaded.
  if (id_ && api.DeleteProgram) api.DeleteProgram(id_);
}

bool Program::build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                    std::initializer_list<const char*> attributes, std::string& error) {
  name_ = std::string(name);
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    api.DeleteShader(vs);
    return false;
  }
  GLuint program = api.CreateProgram();
  api.AttachShader(program, vs);
  api.AttachShader(program, fs);
  GLuint index = 0;
  // Bindings take effect at the next link, so they must come before LinkProgram. {"aPosition",
  // "aUv"} gives locations 0 and 1.
  for (const char* a : attributes) api.BindAttribLocation(program, index++, a);
  api.LinkProgram(program);
  // A shader deleted while attached is only marked by GL; it goes away with the program.
  api.DeleteShader(vs);
  api.DeleteShader(fs);
  GLint ok = 0;
  api.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    api.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    api.GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    error = "link: " + text;
    api.DeleteProgram(program);
    return false;
  }
  // Reached only after a good link, so a failed rebuild leaves the earlier program and its cached
  // locations working. The cache is emptied because locations belong to one linked program.
  if (id_) api.DeleteProgram(id_);
  id_ = program;
  locations_.clear();
  return true;
}

void Program::use() const { api.UseProgram(id_); }

int Program::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = api.GetUniformLocation(id_, name);
  // A -1 is cached too, so a missing uniform costs one driver query and not one per draw.
  locations_.emplace(name, loc);
  return loc;
}

void Program::set(const char* name, int v) { api.Uniform1i(location(name), v); }
void Program::set(const char* name, float v) { api.Uniform1f(location(name), v); }
void Program::set(const char* name, Vec3 v) { api.Uniform3f(location(name), v.x, v.y, v.z); }
void Program::set(const char* name, Vec4 v) { api.Uniform4f(location(name), v.x, v.y, v.z, v.w); }
void Program::set(const char* name, const Mat4& m) { api.UniformMatrix4fv(location(name), 1, GL_FALSE, m.data()); }
void Program::set3x3(const char* name, const float* m) { api.UniformMatrix3fv(location(name), 1, GL_FALSE, m); }
void Program::setArray(const char* name, const Vec4* v, int count) {
  if (count > 0) api.Uniform4fv(location(name), count, &v[0].x);
}
void Program::setArray(const char* name, const Vec3* v, int count) {
  if (count > 0) api.Uniform3fv(location(name), count, &v[0].x);
}

}  // namespace engine::gl
