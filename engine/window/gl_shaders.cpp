/*
 * Holds the GLSL text of two programs, each a vertex and a fragment source that belong together,
 * since the out variables of the first are the in variables of the second. The surface pair takes
 * meshes to world and clip space, then lights, tints and fades them per pixel, or paints them one
 * flat colour in the outline pass. The flat pair passes on quads that are already in clip space.
 */
#include "engine/window/gl_shaders.h"

namespace engine::gl {

// The outline offset is multiplied by clip.w to cancel the later perspective divide, and by 2
// because the screen spans -1 to 1: uOutline 0.01 moves a vertex 0.02 there, 1% of the viewport. A
// normal pointing straight at the viewer has no direction on screen; the 1e-12 test skips it, as
// normalising a zero vector would give an undefined position.
const char* const kSurfaceVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;
uniform vec4 uLightmapST;
uniform float uOutline;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec2 vLightmapUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = normalize(uNormalMatrix * aNormal);
  vWorldPos = world.xyz;
  vNormal = normal;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vLightmapUv = aUv * uLightmapST.xy + uLightmapST.zw;
  vec4 clip = uViewProj * world;
  if (uOutline > 0.0) {
    // Pushed out along the normal as it shows on screen, so the outline keeps its width
    // whatever the distance.
    vec4 clipNormal = uViewProj * vec4(normal, 0.0);
    vec2 dir = clipNormal.xy;
    if (dot(dir, dir) > 1e-12) clip.xy += normalize(dir) * uOutline * clip.w * 2.0;
  }
  gl_Position = clip;
}
)";

// A lightmap wins over a probe, and a probe over uAmbient; direct light is added to whichever is
// used. uLightCount must not exceed 8, the size of the arrays. Directions must arrive with unit
// length, and a spot's outer cosine must be below its inner one, or smoothstep is undefined.
// Halfway to a light's range x is 0.5, edge 0.75, and the attenuation 0.5625 / 2 = 0.28. Falloff
// and desaturation come before fog, so the fog colour keeps its hue. With density 0.05 at distance
// 20, f is 1 and about 37% of the surface colour remains.
const char* const kSurfaceFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec2 vLightmapUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform int uLook;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
uniform vec4 uLightParams[8];
uniform int uUseLightmap;
uniform int uLightmapWorld;
uniform vec4 uLightmapST;
uniform sampler2D uLightmap;
uniform int uUseProbe;
uniform vec3 uProbeSH[9];
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uFalloff;
uniform float uFalloffFactor;
uniform vec3 uFalloffColor;
uniform float uDesaturation;
uniform float uSceneBrightness;
uniform int uBright;
uniform float uBrightness;
uniform float uCollectibleBlink;
uniform float uOutline;
uniform vec4 uOutlineColor;
out vec4 fragColor;

vec3 probeIrradiance(vec3 n) {
  // Second-order spherical harmonics in the usual band order.
  return uProbeSH[0] * 0.282095
       + uProbeSH[1] * (0.488603 * n.y) + uProbeSH[2] * (0.488603 * n.z) + uProbeSH[3] * (0.488603 * n.x)
       + uProbeSH[4] * (1.092548 * n.x * n.y) + uProbeSH[5] * (1.092548 * n.y * n.z)
       + uProbeSH[6] * (0.315392 * (3.0 * n.z * n.z - 1.0))
       + uProbeSH[7] * (1.092548 * n.x * n.z) + uProbeSH[8] * (0.546274 * (n.x * n.x - n.y * n.y));
}

vec3 directLight(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec4 params = uLightParams[i];
    vec3 toLight;
    float attenuation = 1.0;
    if (uLightPos[i].w == 0.0) {
      toLight = uLightPos[i].xyz;
    } else {
      vec3 d = uLightPos[i].xyz - vWorldPos;
      float dist = length(d);
      float range = params.x;
      if (dist >= range || range <= 0.0) continue;
      toLight = d / max(dist, 1e-5);
      // Smooth to exactly zero at the range, brightest at the light.
      float x = dist / range;
      float edge = clamp(1.0 - x * x, 0.0, 1.0);
      attenuation = edge * edge / (1.0 + 4.0 * x * x);
      if (params.w == 2.0) {
        float cosAngle = dot(-toLight, uLightDir[i].xyz);
        attenuation *= smoothstep(params.y, params.z, cosAngle);
      }
    }
    float lambert = max(dot(n, toLight), 0.0);
    sum += uLightColor[i].rgb * lambert * attenuation;
  }
  return sum;
}

void main() {
  if (uOutline > 0.0) {
    fragColor = uOutlineColor;
    return;
  }
  vec4 base = uColor * texture(uMainTex, vUv);
  vec3 color = base.rgb;
  float dist = length(vWorldPos - uCameraPos);
  if (uLook == 3) {
    color *= 0.7 + uCollectibleBlink;
  } else if (uLook != 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 indirect = uAmbient;
    if (uUseLightmap == 1) {
      vec2 lightmapUv = uLightmapWorld == 1 ? vWorldPos.xz * uLightmapST.xy + uLightmapST.zw : vLightmapUv;
      indirect = texture(uLightmap, lightmapUv).rgb;
    }
    else if (uUseProbe == 1) indirect = max(probeIrradiance(n), vec3(0.0));
    // The player's brightness setting scales the light, not the fog or the dark beyond it.
    color = base.rgb * (indirect + directLight(n)) * uSceneBrightness;
  }
  // Light of its own (glowing eyes, a bag's sheen): shows in the dark, still fades with distance.
  color += uEmission;
  if (uLook == 2) {
    // The monster's eyes: no fog or falloff, a pale green cast, boosted when asked.
    float luma = dot(color, vec3(0.299, 0.587, 0.114));
    color = mix(color, vec3(luma) * vec3(0.75, 1.0, 0.8), 0.7);
    if (uBright == 1) color *= uBrightness;
  } else {
    if (uFalloff == 1) {
      color = mix(uFalloffColor, color, exp(-uFalloffFactor * dist));
      float luma = dot(color, vec3(0.299, 0.587, 0.114));
      color = mix(color, vec3(luma), clamp(uDesaturation, 0.0, 1.0));
    }
    if (uFog == 1) {
      float f = uFogDensity * dist;
      color = mix(uFogColor, color, exp(-f * f));
    }
  }
  fragColor = vec4(color, base.a);
}
)";

// Depth is fixed at 0 and w at 1, so quads do not sort by depth among themselves: where they
// overlap, draw order has to decide.
const char* const kFlatVertex = R"(#version 330 core
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// A coverage texture's red value scales only the alpha, so glyph edges fade without darkening:
// vertex alpha 0.8 at coverage 0.5 gives 0.4. Otherwise all four channels are multiplied, and a
// plain white texture leaves the vertex colour as it is.
const char* const kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaTexture == 1) fragColor = vec4(vColor.rgb, vColor.a * t.r);
  else fragColor = vColor * t;
}
)";

}  // namespace engine::gl
