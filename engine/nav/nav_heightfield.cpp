// The heightfield stages of a build on several threads (see nav_heightfield.h).
//
// The clipping, the rounding to cells and the merging of spans repeat Recast's own steps one for
// one, with its own min, max and clamp: the file is compiled without floating-point contraction,
// so that each product and sum is rounded as in the library. A change here must keep the
// heightfield test (which compares against the library's rasteriser) passing.
#include "engine/nav/nav_heightfield.h"

#include <Recast.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Rows per band at the least: thinner bands spend more on thread start and repeated row cuts.
constexpr int kMinimumBandRows = 16;
constexpr int kMaximumThreads = 4;  // more gain little: the later stages are one thread

// One thread's spans. Its pools come from rcAlloc, as the heightfield's own, and are handed to the
// heightfield when the thread is done (it frees them with its own). A cache line each: the stores
// of all threads sit in one array and change at every span.
struct alignas(64) SpanStore {
  rcSpanPool* pools = nullptr;
  rcSpan* freelist = nullptr;

  rcSpan* take() {
    if (!freelist) {
      auto* pool = static_cast<rcSpanPool*>(rcAlloc(sizeof(rcSpanPool), RC_ALLOC_PERM));
      if (!pool) return nullptr;
      pool->next = pools;
      pools = pool;
      for (int i = RC_SPANS_PER_POOL - 1; i >= 0; --i) {
        pool->items[i].next = freelist;
        freelist = &pool->items[i];
      }
    }
    rcSpan* s = freelist;
    freelist = s->next;
    return s;
  }
  void give(rcSpan* s) {
    s->next = freelist;
    freelist = s;
  }
};

// Puts the span [smin, smax] into its column, merging it with every span it touches: the merged
// span takes the lowest bottom and the highest top, and the larger area when the tops are within
// the threshold (so a floor's walkable top is not lost to a wall face that ends just above it).
bool addSpan(rcHeightfield& hf, SpanStore& store, int x, int z, unsigned smin, unsigned smax, unsigned char area,
             int mergeThreshold) {
  rcSpan* s = store.take();
  if (!s) return false;
  s->smin = smin;
  s->smax = smax;
  s->area = area;
  s->next = nullptr;
  rcSpan*& column = hf.spans[x + z * hf.width];
  rcSpan* prev = nullptr;
  rcSpan* cur = column;
  while (cur) {
    if (cur->smin > s->smax) break;
    if (cur->smax < s->smin) {
      prev = cur;
      cur = cur->next;
      continue;
    }
    if (cur->smin < s->smin) s->smin = cur->smin;
    if (cur->smax > s->smax) s->smax = cur->smax;
    if (rcAbs(static_cast<int>(s->smax) - static_cast<int>(cur->smax)) <= mergeThreshold)
      s->area = rcMax<unsigned>(s->area, cur->area);
    rcSpan* next = cur->next;
    store.give(cur);
    if (prev) prev->next = next;
    else column = next;
    cur = next;
  }
  if (prev) {
    s->next = prev->next;
    prev->next = s;
  } else {
    s->next = column;
    column = s;
  }
  return true;
}

// Cuts the polygon `in` (n vertices) along the line where coordinate `axis` equals `at`: the part
// at or below it into `below`, the rest into `above`. Vertices on the line go below only.
void cut(const float* in, int n, float* below, int& nBelow, float* above, int& nAbove, float at, int axis) {
  float d[12];
  for (int i = 0; i < n; ++i) d[i] = at - in[i * 3 + axis];
  int m = 0, k = 0;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const bool inJ = d[j] >= 0, inI = d[i] >= 0;
    if (inJ != inI) {
      const float s = d[j] / (d[j] - d[i]);
      for (int c = 0; c < 3; ++c) below[m * 3 + c] = in[j * 3 + c] + (in[i * 3 + c] - in[j * 3 + c]) * s;
      for (int c = 0; c < 3; ++c) above[k * 3 + c] = below[m * 3 + c];
      ++m, ++k;
    }
    if (inI) {
      for (int c = 0; c < 3; ++c) below[m * 3 + c] = in[i * 3 + c];
      ++m;
    } else {
      for (int c = 0; c < 3; ++c) above[k * 3 + c] = in[i * 3 + c];
      ++k;
    }
  }
  nBelow = m;
  nAbove = k;
}

struct Grid {
  rcHeightfield& hf;
  float ics, ich;  // cells per metre across and up
  int mergeThreshold;
};

// One triangle's spans in the rows [rowBegin, rowEnd).
bool rasterise(const Grid& g, const float* v0, const float* v1, const float* v2, unsigned char area, int rowBegin, int rowEnd,
               SpanStore& store) {
  const rcHeightfield& hf = g.hf;
  const float* bmin = hf.bmin;
  const float* bmax = hf.bmax;
  const float cs = hf.cs;
  float tmin[3], tmax[3];
  rcVcopy(tmin, v0);
  rcVcopy(tmax, v0);
  rcVmin(tmin, v1);
  rcVmin(tmin, v2);
  rcVmax(tmax, v1);
  rcVmax(tmax, v2);
  for (int c = 0; c < 3; ++c)
    if (tmin[c] > bmax[c] || tmax[c] < bmin[c]) return true;  // outside the grid
  const int w = hf.width, h = hf.height;
  const float by = bmax[1] - bmin[1];
  // A triangle reaching past the grid's edge lays its outer part in the edge row or column.
  const int z0 = rcClamp(static_cast<int>((tmin[2] - bmin[2]) * g.ics), 0, h - 1);
  const int z1 = rcMin(rcClamp(static_cast<int>((tmax[2] - bmin[2]) * g.ics), 0, h - 1), rowEnd - 1);
  if (z1 < rowBegin) return true;

  float buf[7 * 3 * 4];
  float *in = buf, *row = buf + 7 * 3, *p1 = row + 7 * 3, *p2 = p1 + 7 * 3;
  rcVcopy(in, v0);
  rcVcopy(in + 3, v1);
  rcVcopy(in + 6, v2);
  int nIn = 3, nRow = 0;
  for (int z = z0; z <= z1; ++z) {
    const float cz = bmin[2] + static_cast<float>(z) * cs;
    cut(in, nIn, row, nRow, p1, nIn, cz + cs, 2);
    rcSwap(in, p1);
    if (nRow < 3 || z < rowBegin) continue;
    float minX = row[0], maxX = row[0];
    for (int i = 1; i < nRow; ++i) {
      minX = rcMin(minX, row[i * 3]);
      maxX = rcMax(maxX, row[i * 3]);
    }
    int x0 = static_cast<int>((minX - bmin[0]) * g.ics);
    int x1 = static_cast<int>((maxX - bmin[0]) * g.ics);
    x0 = rcClamp(x0, 0, w - 1);
    x1 = rcClamp(x1, 0, w - 1);
    int nCell = 0, nRest = nRow;
    for (int x = x0; x <= x1; ++x) {
      const float cx = bmin[0] + static_cast<float>(x) * cs;
      cut(row, nRest, p1, nCell, p2, nRest, cx + cs, 0);
      rcSwap(row, p2);
      if (nCell < 3) continue;
      float smin = p1[1], smax = p1[1];
      for (int i = 1; i < nCell; ++i) {
        smin = rcMin(smin, p1[i * 3 + 1]);
        smax = rcMax(smax, p1[i * 3 + 1]);
      }
      smin -= bmin[1];
      smax -= bmin[1];
      if (smax < 0.0f || smin > by) continue;
      if (smin < 0.0f) smin = 0;
      if (smax > by) smax = by;
      const int lo = rcClamp(static_cast<int>(std::floor(smin * g.ich)), 0, RC_SPAN_MAX_HEIGHT);
      const int hi = rcClamp(static_cast<int>(std::ceil(smax * g.ich)), lo + 1, RC_SPAN_MAX_HEIGHT);
      if (!addSpan(g.hf, store, x, z, static_cast<unsigned>(lo), static_cast<unsigned>(hi), area, g.mergeThreshold))
        return false;
    }
  }
  return true;
}

// Runs `work(band, rowBegin, rowEnd)` for each band of rows, band 0 on the calling thread.
template <class Work>
void forBands(int bands, int rows, const Work& work) {
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(bands - 1));
  for (int b = 1; b < bands; ++b) workers.emplace_back([&work, b, bands, rows] { work(b, rows * b / bands, rows * (b + 1) / bands); });
  work(0, 0, rows / bands);
  for (std::thread& t : workers) t.join();
}

int bandsFor(int threads, int rows) { return rcClamp(rcMin(threads, rows / kMinimumBandRows), 1, kMaximumThreads); }

// A copy of one row's columns whose spans have no area: the filters pass over spans without an
// area, so a band's view can hold its neighbours' rows without writing to them.
struct RowCopy {
  std::vector<rcSpan> spans;
  std::vector<rcSpan*> columns;

  void take(const rcHeightfield& hf, int z) {
    const rcSpan* const* row = hf.spans + static_cast<std::ptrdiff_t>(z) * hf.width;
    std::size_t count = 0;
    for (int x = 0; x < hf.width; ++x)
      for (const rcSpan* s = row[x]; s; s = s->next) ++count;
    spans.resize(count);
    columns.assign(static_cast<std::size_t>(hf.width), nullptr);
    std::size_t i = 0;
    for (int x = 0; x < hf.width; ++x) {
      rcSpan** link = &columns[static_cast<std::size_t>(x)];
      for (const rcSpan* s = row[x]; s; s = s->next, ++i) {
        spans[i] = *s;
        spans[i].area = RC_NULL_AREA;
        *link = &spans[i];
        link = &spans[i].next;
      }
      *link = nullptr;
    }
  }
};

}  // namespace

void filterWalkableSpans(int walkableHeight, int walkableClimb, rcHeightfield& hf, int threads) {
  const int bands = bandsFor(threads, hf.height), w = hf.width;
  // The rows just below and above each band, copied before any band changes an area.
  std::vector<RowCopy> below(static_cast<std::size_t>(bands)), above(static_cast<std::size_t>(bands));
  for (int b = 0; b < bands; ++b) {
    const int rowBegin = hf.height * b / bands, rowEnd = hf.height * (b + 1) / bands;
    if (rowBegin > 0) below[static_cast<std::size_t>(b)].take(hf, rowBegin - 1);
    if (rowEnd < hf.height) above[static_cast<std::size_t>(b)].take(hf, rowEnd);
  }
  forBands(bands, hf.height, [&](int b, int rowBegin, int rowEnd) {
    const RowCopy& lo = below[static_cast<std::size_t>(b)];
    const RowCopy& hi = above[static_cast<std::size_t>(b)];
    // The band's rows with the copied ones around them, as a heightfield of their own that borrows
    // every span (given back before it goes, so that it frees nothing).
    std::vector<rcSpan*> columns;
    columns.reserve(static_cast<std::size_t>(rowEnd - rowBegin + 2) * static_cast<std::size_t>(w));
    columns.insert(columns.end(), lo.columns.begin(), lo.columns.end());
    columns.insert(columns.end(), hf.spans + static_cast<std::ptrdiff_t>(rowBegin) * w, hf.spans + static_cast<std::ptrdiff_t>(rowEnd) * w);
    columns.insert(columns.end(), hi.columns.begin(), hi.columns.end());
    rcHeightfield view;
    view.width = w;
    view.height = static_cast<int>(columns.size() / static_cast<std::size_t>(w));
    rcVcopy(view.bmin, hf.bmin);
    rcVcopy(view.bmax, hf.bmax);
    view.cs = hf.cs;
    view.ch = hf.ch;
    view.spans = columns.data();
    rcContext ctx(false);
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, view);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, view);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, view);
    view.spans = nullptr;
  });
}

bool buildCompactHeightfield(int walkableHeight, int walkableClimb, const rcHeightfield& hf, rcCompactHeightfield& chf,
                             int threads) {
  constexpr int kOpenAbove = 0xffff;  // the top of a column's last span
  constexpr int kMaximumLayers = RC_NOT_CONNECTED - 1;
  const int w = hf.width, h = hf.height, bands = bandsFor(threads, h);
  // Each row's walkable spans, then where the row's spans start.
  std::vector<int> rowStart(static_cast<std::size_t>(h) + 1, 0);
  forBands(bands, h, [&](int, int rowBegin, int rowEnd) {
    for (int z = rowBegin; z < rowEnd; ++z) {
      int count = 0;
      for (int x = 0; x < w; ++x)
        for (const rcSpan* s = hf.spans[x + z * w]; s; s = s->next) count += s->area != RC_NULL_AREA ? 1 : 0;
      rowStart[static_cast<std::size_t>(z) + 1] = count;
    }
  });
  for (int z = 0; z < h; ++z) rowStart[static_cast<std::size_t>(z) + 1] += rowStart[static_cast<std::size_t>(z)];
  const int spanCount = rowStart[static_cast<std::size_t>(h)];

  chf.width = w;
  chf.height = h;
  chf.spanCount = spanCount;
  chf.walkableHeight = walkableHeight;
  chf.walkableClimb = walkableClimb;
  chf.maxRegions = 0;
  rcVcopy(chf.bmin, hf.bmin);
  rcVcopy(chf.bmax, hf.bmax);
  chf.bmax[1] += static_cast<float>(walkableHeight) * hf.ch;
  chf.cs = hf.cs;
  chf.ch = hf.ch;
  const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  chf.cells = static_cast<rcCompactCell*>(rcAlloc(sizeof(rcCompactCell) * cells, RC_ALLOC_PERM));
  chf.spans = static_cast<rcCompactSpan*>(rcAlloc(sizeof(rcCompactSpan) * static_cast<std::size_t>(spanCount), RC_ALLOC_PERM));
  chf.areas = static_cast<unsigned char*>(rcAlloc(static_cast<std::size_t>(spanCount), RC_ALLOC_PERM));
  if (!chf.cells || (spanCount > 0 && (!chf.spans || !chf.areas))) return false;

  forBands(bands, h, [&](int, int rowBegin, int rowEnd) {
    // The walkable spans, each with the opening above it, from their row's start on. A column
    // without spans keeps index 0; one with only unwalkable spans points where its spans would be.
    for (int z = rowBegin; z < rowEnd; ++z) {
      int idx = rowStart[static_cast<std::size_t>(z)];
      for (int x = 0; x < w; ++x) {
        rcCompactCell& c = chf.cells[x + z * w];
        c.index = 0;
        c.count = 0;
        const rcSpan* s = hf.spans[x + z * w];
        if (!s) continue;
        c.index = static_cast<unsigned>(idx);
        for (; s; s = s->next) {
          if (s->area == RC_NULL_AREA) continue;
          const int bot = static_cast<int>(s->smax);
          const int top = s->next ? static_cast<int>(s->next->smin) : kOpenAbove;
          rcCompactSpan& cs = chf.spans[idx];
          cs.y = static_cast<unsigned short>(rcClamp(bot, 0, 0xffff));
          cs.reg = 0;
          cs.con = 0;
          cs.h = static_cast<unsigned>(rcClamp(top - bot, 0, 0xff));
          chf.areas[idx] = s->area;
          ++idx;
          ++c.count;
        }
      }
    }
  });
  forBands(bands, h, [&](int, int rowBegin, int rowEnd) {
    // Each span joins, in each direction, the lowest neighbour span that shares enough opening
    // with it and is within a step of it.
    for (int z = rowBegin; z < rowEnd; ++z)
      for (int x = 0; x < w; ++x) {
        const rcCompactCell& c = chf.cells[x + z * w];
        for (int i = static_cast<int>(c.index), ni = static_cast<int>(c.index + c.count); i < ni; ++i) {
          rcCompactSpan& s = chf.spans[i];
          for (int dir = 0; dir < 4; ++dir) {
            rcSetCon(s, dir, RC_NOT_CONNECTED);
            const int nx = x + rcGetDirOffsetX(dir), nz = z + rcGetDirOffsetY(dir);
            if (nx < 0 || nz < 0 || nx >= w || nz >= h) continue;
            const rcCompactCell& nc = chf.cells[nx + nz * w];
            for (int k = static_cast<int>(nc.index), nk = static_cast<int>(nc.index + nc.count); k < nk; ++k) {
              const rcCompactSpan& ns = chf.spans[k];
              const int bot = rcMax(static_cast<int>(s.y), static_cast<int>(ns.y));
              const int top = rcMin(static_cast<int>(s.y + s.h), static_cast<int>(ns.y + ns.h));
              if (top - bot >= walkableHeight && rcAbs(static_cast<int>(ns.y) - static_cast<int>(s.y)) <= walkableClimb) {
                const int layer = k - static_cast<int>(nc.index);
                if (layer < 0 || layer > kMaximumLayers) continue;  // more layers than a link can name
                rcSetCon(s, dir, layer);
                break;
              }
            }
          }
        }
      }
  });
  return true;
}

int navBuildThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(n), 1, kMaximumThreads);
}

bool rasteriseTriangles(const float* vertices, const int* indices, const unsigned char* areas, int triangleCount,
                        rcHeightfield& hf, int mergeThreshold, int threads) {
  const Grid grid{hf, 1.0f / hf.cs, 1.0f / hf.ch, mergeThreshold};
  const int bands = bandsFor(threads, hf.height);
  std::vector<SpanStore> stores(static_cast<std::size_t>(bands));
  std::vector<char> ok(static_cast<std::size_t>(bands), 1);
  forBands(bands, hf.height, [&](int b, int rowBegin, int rowEnd) {
    SpanStore& store = stores[static_cast<std::size_t>(b)];
    for (int t = 0; t < triangleCount; ++t) {
      const int* tri = indices + static_cast<std::ptrdiff_t>(t) * 3;
      if (!rasterise(grid, vertices + tri[0] * 3, vertices + tri[1] * 3, vertices + tri[2] * 3, areas[t], rowBegin, rowEnd, store)) {
        ok[static_cast<std::size_t>(b)] = 0;
        return;
      }
    }
  });
  // The heightfield takes over every band's pools and free spans.
  for (SpanStore& store : stores) {
    while (rcSpanPool* pool = store.pools) {
      store.pools = pool->next;
      pool->next = hf.pools;
      hf.pools = pool;
    }
    while (rcSpan* s = store.freelist) {
      store.freelist = s->next;
      s->next = hf.freelist;
      hf.freelist = s;
    }
  }
  return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
}

}  // namespace engine
