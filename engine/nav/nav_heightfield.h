#pragma once
// The heightfield stages of a navigation mesh build, spread over threads: rasterising the build's
// triangles into Recast's heightfield and filtering its walkable spans. Only engine/nav sources
// (and their tests) include this header.
//
// Both come out exactly as Recast's own steps make them (the same spans with the same areas, in
// the same order in every column), whatever the thread count, so a stored mesh stays the mesh a
// build makes. Each thread owns a band of the grid's rows.
//  - Rasterising: each thread walks every triangle in order, cutting it row by row with Recast's
//    arithmetic; only the rows of its band are cut into cells and given spans. The row cuts before
//    a band are repeated by the band's thread (one cut per row, cheap beside the cells), so every
//    cell sees the very same clipped polygon.
//  - Filtering: Recast's own filters run on each band, with copies of the rows beside it (the
//    ledge filter looks at neighbouring columns' heights, which no filter changes).
//  - The compact heightfield: the walkable spans are counted per row, placed from each row's
//    start, and then joined to their neighbours, each step band by band.
struct rcHeightfield;
struct rcCompactHeightfield;

namespace engine {

// Adds the spans of `triangleCount` triangles (three indices each into `vertices`, x, y, z per
// vertex) to `heightfield`, each with its area from `areas`; spans whose tops lie within
// `mergeThreshold` cells of each other merge areas as Recast does. Runs on up to `threads` threads
// (the caller's included). False when span memory runs out (the heightfield is then partial).
bool rasteriseTriangles(const float* vertices, const int* indices, const unsigned char* areas, int triangleCount,
                        rcHeightfield& heightfield, int mergeThreshold, int threads);

// Recast's three walkable-span filters, in the order a build runs them: walkable spans just above a
// low obstacle stay walkable, spans at a ledge or on a too steep step lose it, and so do spans with
// less than `walkableHeight` cells of clearance. On up to `threads` threads.
void filterWalkableSpans(int walkableHeight, int walkableClimb, rcHeightfield& heightfield, int threads);

// The compact heightfield of the walkable spans of `heightfield` (into a freshly allocated
// `compact`), as rcBuildCompactHeightfield makes it: spans joined to a neighbour whose opening
// they share for `walkableHeight` cells within a step of `walkableClimb`. On up to `threads`
// threads. False when out of memory.
bool buildCompactHeightfield(int walkableHeight, int walkableClimb, const rcHeightfield& heightfield,
                             rcCompactHeightfield& compact, int threads);

// The threads a build uses on this device.
int navBuildThreads();

}  // namespace engine
