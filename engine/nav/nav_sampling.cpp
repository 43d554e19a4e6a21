// Choosing the velocity an agent takes round its neighbours and the walls facing it.
#include "engine/nav/nav_sampling.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;  // as the crowd's sampling rounds it
}  // namespace

void VelocitySampler::addCircle(const float* pos, float rad, const float* vel, const float* dvel) {
  if (circles_ >= kCircles) return;
  Circle& c = circle_[circles_++];
  dtVcopy(c.p, pos);
  c.rad = rad;
  dtVcopy(c.vel, vel);
  dtVcopy(c.dvel, dvel);
}

void VelocitySampler::addSegment(const float* p, const float* q) {
  if (segments_ >= kSegments) return;
  Segment& s = segment_[segments_++];
  dtVcopy(s.p, p);
  dtVcopy(s.q, q);
}

// The price of candidate `vcand`; `minPenalty` (or more) as soon as it is sure to cost at least
// that much.
float VelocitySampler::price(const float* vcand, const float* pos, float rad, const float* vel, const float* dvel,
                             float minPenalty) const {
  static_cast<void>(pos), static_cast<void>(rad);
  // Straying from the wanted and the current velocity.
  const float vpen = params_.weightDesVel * (dtVdist2D(vcand, dvel) * invVmax_);
  const float vcpen = params_.weightCurVel * (dtVdist2D(vcand, vel) * invVmax_);
  // The time of impact beyond which the candidate cannot beat the best so far.
  const float minPen = minPenalty - vpen - vcpen;
  const float threshold = (params_.weightToi / minPen - 0.1f) * params_.horizTime;
  if (threshold - params_.horizTime > -FLT_EPSILON) return minPenalty;

  float tmin = params_.horizTime;
  float side = 0;
  int nside = 0;
  // The velocity relative to each neighbour, as the reciprocal rule shares the avoiding: twice the
  // candidate less the agent's own velocity, less the neighbour's.
  float twice[3];
  dtVscale(twice, vcand, 2);
  dtVsub(twice, twice, vel);
  for (int i = 0; i < circles_; ++i) {
    const Circle& c = circle_[i];
    float vab[3];
    dtVsub(vab, twice, c.vel);
    side += dtClamp(dtMin(dtVdot2D(c.dp, vab) * 0.5f + 0.5f, dtVdot2D(c.np, vab) * 2), 0.0f, 1.0f);
    nside++;
    // When the two circles, moving apart at vab, touch first and last.
    const float a = dtVdot2D(vab, vab);
    if (a < 0.0001f) continue;  // not moving
    const float b = dtVdot2D(vab, c.s);
    const float d = b * b - a * c.c;
    if (d < 0.0f) continue;  // they never touch
    const float inv = 1.0f / a;
    const float rd = std::sqrt(d);
    float htmin = (b - rd) * inv;
    const float htmax = (b + rd) * inv;
    // Overlapping already: avoid it the more.
    if (htmin < 0.0f && htmax > 0.0f) htmin = -htmin * 0.5f;
    if (htmin >= 0.0f && htmin < tmin) {
      tmin = htmin;
      if (tmin < threshold) return minPenalty;
    }
  }
  for (int i = 0; i < segments_; ++i) {
    const Segment& s = segment_[i];
    float htmin = 0;
    if (s.touch) {
      // Right by the wall: heading away from it meets nothing, towards it meets it at once.
      if (dtVdot2D(s.normal, vcand) < 0.0f) continue;
      htmin = 0.0f;
    } else {
      // Where the candidate's ray from the agent crosses the wall piece.
      float d = dtVperp2D(vcand, s.v);
      if (std::fabs(d) < 1e-6f) continue;
      d = 1.0f / d;
      htmin = s.vw * d;
      if (htmin < 0 || htmin > 1) continue;
      const float along = dtVperp2D(vcand, s.w) * d;
      if (along < 0 || along > 1) continue;
    }
    htmin *= 2.0f;  // walls ahead weigh less than neighbours
    if (htmin < tmin) {
      tmin = htmin;
      if (tmin < threshold) return minPenalty;
    }
  }
  // The side bias, as a share of the neighbours, so that it does not outweigh the rest.
  if (nside) side /= static_cast<float>(nside);
  const float spen = params_.weightSide * side;
  const float tpen = params_.weightToi * (1.0f / (0.1f + tmin * invHorizTime_));
  return vpen + vcpen + spen + tpen;
}

int VelocitySampler::sample(const float* pos, float rad, float vmax, const float* vel, const float* dvel, float* nvel,
                            const dtObstacleAvoidanceParams& params) {
  // What each neighbour and wall piece gives every candidate alike.
  for (int i = 0; i < circles_; ++i) {
    Circle& c = circle_[i];
    const float orig[3] = {0, 0, 0};
    float dv[3];
    dtVsub(c.dp, c.p, pos);
    dtVnormalize(c.dp);
    dtVsub(dv, c.dvel, dvel);
    const float a = dtTriArea2D(orig, c.dp, dv);
    if (a < 0.01f) {
      c.np[0] = -c.dp[2];
      c.np[2] = c.dp[0];
    } else {
      c.np[0] = c.dp[2];
      c.np[2] = -c.dp[0];
    }
    c.np[1] = 0;
    dtVsub(c.s, c.p, pos);
    const float r = rad + c.rad;
    c.c = dtVdot2D(c.s, c.s) - r * r;
  }
  for (int i = 0; i < segments_; ++i) {
    Segment& s = segment_[i];
    constexpr float kTouch = 0.01f;  // m
    float t;
    s.touch = dtDistancePtSegSqr2D(pos, s.p, s.q, t) < dtSqr(kTouch);
    dtVsub(s.v, s.q, s.p);
    dtVsub(s.w, pos, s.p);
    s.vw = dtVperp2D(s.v, s.w);
    s.normal[0] = -s.v[2];
    s.normal[1] = 0;
    s.normal[2] = s.v[0];
  }
  params_ = params;
  invHorizTime_ = 1.0f / params_.horizTime;
  invVmax_ = vmax > 0 ? 1.0f / vmax : FLT_MAX;
  dtVset(nvel, 0, 0, 0);

  // The pattern: the origin, then rings of divisions, every other ring turned by half a
  // division, aligned to the wanted direction.
  float pattern[(DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1) * 2];
  int count = 0;
  const int divs = dtClamp(static_cast<int>(params_.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS);
  const int rings = dtClamp(static_cast<int>(params_.adaptiveRings), 1, DT_MAX_PATTERN_RINGS);
  const int depth = static_cast<int>(params_.adaptiveDepth);
  const float da = (1.0f / static_cast<float>(divs)) * kPi * 2;
  const float ca = std::cos(da), sa = std::sin(da);
  float dir[6];
  dtVcopy(dir, dvel);
  if (const float d = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]); d != 0) {
    const float inv = 1.0f / d;
    dir[0] *= inv;
    dir[2] *= inv;
  }
  {
    const float half = da * 0.5f;
    const float c = std::cos(half), s = std::sin(half);
    dir[3] = dir[0] * c - dir[2] * s;
    dir[5] = dir[0] * s + dir[2] * c;
    dir[4] = dir[1];
  }
  pattern[0] = pattern[1] = 0;
  count = 1;
  for (int j = 0; j < rings; ++j) {
    const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
    pattern[count * 2 + 0] = dir[(j % 2) * 3] * r;
    pattern[count * 2 + 1] = dir[(j % 2) * 3 + 2] * r;
    const float* right = pattern + count * 2;  // turning clockwise from here
    const float* left = right;                 // and anticlockwise
    count++;
    for (int i = 1; i < divs - 1; i += 2) {
      pattern[count * 2 + 0] = right[0] * ca + right[1] * sa;
      pattern[count * 2 + 1] = -right[0] * sa + right[1] * ca;
      pattern[count * 2 + 2] = left[0] * ca - left[1] * sa;
      pattern[count * 2 + 3] = left[0] * sa + left[1] * ca;
      right = pattern + count * 2;
      left = right + 2;
      count += 2;
    }
    // An even number of divisions leaves one point, opposite the first, to turn to. (The crowd's
    // own query writes it one place too far and prices an unset one instead; the game samples
    // with odd divisions, where the two agree.)
    if ((divs & 1) == 0) {
      pattern[count * 2 + 0] = left[0] * ca - left[1] * sa;
      pattern[count * 2 + 1] = left[0] * sa + left[1] * ca;
      count++;
    }
  }

  // Round the wanted velocity leaning on the current one, each round half as wide round the best.
  float cr = vmax * (1.0f - params_.velBias);
  float res[3];
  dtVset(res, dvel[0] * params_.velBias, 0, dvel[2] * params_.velBias);
  int priced = 0;
  for (int k = 0; k < depth; ++k) {
    float minPenalty = FLT_MAX;
    float best[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
      const float vcand[3] = {res[0] + pattern[i * 2 + 0] * cr, 0, res[2] + pattern[i * 2 + 1] * cr};
      if (dtSqr(vcand[0]) + dtSqr(vcand[2]) > dtSqr(vmax + 0.001f)) continue;
      const float penalty = price(vcand, pos, rad, vel, dvel, minPenalty);
      priced++;
      if (penalty < minPenalty) {
        minPenalty = penalty;
        dtVcopy(best, vcand);
      }
    }
    dtVcopy(res, best);
    cr *= 0.5f;
  }
  dtVcopy(nvel, res);
  return priced;
}

}  // namespace engine
