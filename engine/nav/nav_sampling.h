#pragma once
// Choosing the velocity an agent takes round its neighbours and the walls facing it.
//
// The crowd's adaptive sampling: candidate velocities on rings round the one the agent wants,
// each priced for how far it strays from the wanted and the current velocity, for which side of
// each neighbour it passes, and for how soon it would meet a neighbour or a wall; the cheapest
// is taken and sampled round again, closer, as many times as the settings' depth. The candidates,
// their order, the sums and the early outs are the crowd's own query's, so the velocity chosen
// here is the one it chooses, to the bit. What a neighbour or a wall adds that does not hang on
// the candidate (where it lies from the agent, how far it is to touching, the wall's direction)
// is worked out once per agent here, not once per candidate.
//
// Only engine/nav and its tests include this header.
#include <DetourObstacleAvoidance.h>

namespace engine {

class VelocitySampler {
 public:
  static constexpr int kCircles = 6;   // the most neighbours weighed (the crowd keeps 6)
  static constexpr int kSegments = 8;  // the most wall pieces weighed

  // Forgets the neighbours and walls.
  void reset() { circles_ = segments_ = 0; }
  // A neighbour at `pos` of radius `rad`, moving at `vel` and wanting `dvel`; ignored when full.
  void addCircle(const float* pos, float rad, const float* vel, const float* dvel);
  // A wall piece from `p` to `q`; ignored when full.
  void addSegment(const float* p, const float* q);

  // The velocity for an agent at `pos` of radius `rad` and top speed `vmax`, moving at `vel` and
  // wanting `dvel`, into `nvel`; returns how many candidates were priced.
  int sample(const float* pos, float rad, float vmax, const float* vel, const float* dvel, float* nvel,
             const dtObstacleAvoidanceParams& params);

 private:
  struct Circle {
    float p[3], vel[3], dvel[3], rad;
    float dp[3], np[3];  // towards it from the agent, and the side to pass it on
    float s[3];          // from the agent to it
    float c;             // its squared distance beyond touching
  };
  struct Segment {
    float p[3], q[3];
    bool touch;        // the agent is right by it
    float normal[3];   // when touching: which way it faces
    float v[3], w[3];  // otherwise: its direction, and from its start to the agent
    float vw;          // and their cross product
  };
  float price(const float* vcand, const float* pos, float rad, const float* vel, const float* dvel, float minPenalty) const;

  dtObstacleAvoidanceParams params_{};
  float invHorizTime_ = 0, invVmax_ = 0;
  Circle circle_[kCircles];
  Segment segment_[kSegments];
  int circles_ = 0, segments_ = 0;
};

}  // namespace engine
