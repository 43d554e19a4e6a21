#include "engine/ui/ui_index.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::uint64_t g_uiChanges = 1, g_uiTreeChanges = 1, g_uiRelayouts = 1;
}  // namespace

void noteUiChange() { ++g_uiChanges, ++g_uiTreeChanges, ++g_uiRelayouts; }
std::uint64_t uiChangeCount() { return g_uiChanges; }
void noteRectSettingChange() { ++g_uiChanges; }
std::uint64_t uiTreeChangeCount() { return g_uiTreeChanges; }
std::uint64_t uiRelayoutCount() { return g_uiRelayouts; }

namespace {
std::uint64_t g_uiLookChanges = 1;
}  // namespace

void noteUiLookChange() { ++g_uiLookChanges; }
std::uint64_t uiLookChangeCount() { return g_uiLookChanges; }

UiIndex& UiIndex::of(Runtime& runtime) { return runtime.attachment<UiIndex>(); }

const UiIndex* UiIndex::find(const Runtime& runtime) { return runtime.findAttachment<UiIndex>(); }

UiNode& UiIndex::nodeOf(Component& c, bool moves) {
  if (moves) noteUiChange();
  else ++g_uiChanges, ++g_uiTreeChanges;
  return nodes_[&c.object()];
}

// An object with two rect transforms (or canvases) keeps the first, as getComponent would.
void UiIndex::add(RectTransform& c) {
  UiNode& n = nodeOf(c, false);
  if (!n.rect) n.rect = &c;
  newRects_.push_back(&c);
}

// A canvas changes which canvas is a root and how its tree is scaled.
void UiIndex::add(Canvas& c) {
  UiNode& n = nodeOf(c, true);
  if (!n.canvas) n.canvas = &c;
}

void UiIndex::add(CanvasGroup& c) { nodeOf(c, false).groups.push_back(&c); }

void UiIndex::add(Graphic& c) { nodeOf(c, false).graphics.push_back(&c); }

void UiIndex::remove(Component& c) {
  noteUiChange();
  std::erase(newRects_, &c);
  auto it = nodes_.find(&c.object());
  if (it == nodes_.end()) return;
  // A destroyed object's parts all leave in its destroy, none to take over: its node goes with
  // the first (a level's teardown removes thousands).
  if (c.object().isDestroyed()) {
    nodes_.erase(it);
    return;
  }
  UiNode& n = it->second;
  if (n.rect == &c) n.rect = nullptr;
  if (n.canvas == &c) n.canvas = nullptr;
  std::erase(n.groups, &c);
  std::erase(n.graphics, &c);
  // Another rect transform or canvas of the object takes over, as getComponent would find it.
  if (!n.rect) n.rect = c.object().getComponent<RectTransform>();
  if (n.rect == &c) n.rect = nullptr;
  if (!n.canvas) n.canvas = c.object().getComponent<Canvas>();
  if (n.canvas == &c) n.canvas = nullptr;
  if (!n.rect && !n.canvas && n.groups.empty() && n.graphics.empty()) nodes_.erase(it);
}

}  // namespace engine
