#pragma once
// The GLSL behind the engine's shader names. Private to engine/window.
//
// Surface program (meshes). Uniforms:
//   uModel, uViewProj, uNormalMatrix          transforms
//   uColor, uMainTex, uMainTexST              "_Color" and "_MainTex" with its scale (xy), offset (zw)
//   uLook                                     kLookLit, kLookUnlit, kLookSight or kLookCollectible
//   uAmbient                                  ambient light (rgb), used without lightmap or probe
//   uLightCount, uLightPos[8], uLightColor[8], uLightDir[8], uLightParams[8]
//        pos.xyz: position, or direction towards the light (pos.w = 0 for directional)
//        color.rgb: colour x intensity; dir.xyz: spot forward; params: range, cos outer, cos inner, type
//   uUseLightmap, uLightmap, uLightmapST      baked light replacing the ambient; uLightmapWorld 1: the
//                                             lightmap coordinates are the world XZ times ST.xy plus ST.zw
//   uUseProbe, uProbeSH[9]                    light-probe irradiance replacing the ambient
//   uCameraPos, uFog, uFogColor, uFogDensity  exponential-squared fog
//   uFalloff, uFalloffFactor, uFalloffColor, uDesaturation   the level's darkness (lit looks)
//   uCollectibleBlink                         the collectibles' pulse
//   uBright, uBrightness                      the monster-sight boost
//   uOutline                                  > 0: the outline pass, extruded in screen space
//   uOutlineColor
// Flat program (quads in clip space). Attributes position (xy), uv, colour; uniforms uTexture,
//   uAlphaTexture (1: the texture's red channel is coverage, for glyphs).
namespace engine::gl {

inline constexpr int kMaxLightsPerDraw = 8;
inline constexpr int kLookLit = 0;
inline constexpr int kLookUnlit = 1;
inline constexpr int kLookSight = 2;
inline constexpr int kLookCollectible = 3;

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

}  // namespace engine::gl
