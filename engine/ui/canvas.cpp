/*
 * Works out how canvases nest, scale and map to the screen, and what canvas groups allow for the
 * objects below them. Canvases and groups enter the runtime's UiIndex when created; enabled
 * canvases are also kept in a list attached to the runtime. Scale and screen mapping are taken
 * from the root canvas, found by walking up the parents. Group answers come from a similar walk,
 * but are remembered per object until one of the counts in GroupInputs changes.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/data/field_json.h"
#include "engine/data/fields.h"
#include "engine/input/on_screen_controls.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_index.h"

namespace engine {
namespace {

const EnumNames<CanvasMode> kModeNames = {{"ScreenSpaceOverlay", CanvasMode::ScreenSpaceOverlay},
                                          {"WorldSpace", CanvasMode::WorldSpace}};

// The live canvas list of one runtime (its attachment).
struct CanvasList {
  explicit CanvasList(Runtime&) {}
  std::vector<Canvas*> canvases;
};

// The search starts at the parent object, so a canvas does not find itself.
Canvas* parentCanvas(const Canvas& c) {
  Transform* parent = c.transform().parent();
  return parent ? parent->object().getComponentInParent<Canvas>(true) : nullptr;
}

}  // namespace

void Canvas::fields(Fields& f) {
  f("renderMode", mode_, kModeNames);
  f("worldCamera", worldCamera_);
  f("sortingOrder", sortingOrder_);
  f("overrideSorting", overrideSorting_);
  f("referenceResolution", referenceResolution_);
  f("matchWidthOrHeight", match_);
}

void Canvas::onCreate() {
  UiIndex::of(runtime()).add(*this);
  rectTransformOf(object());
  // fields() binds match_ directly, without the clamp in its setter, so it is limited to 0..1
  // here.
  match_ = clamp01(match_);
}

void Canvas::onDestroy() { UiIndex::of(runtime()).remove(*this); }

void Canvas::onEnable() {
  runtime().attachment<CanvasList>().canvases.push_back(this);
  UiIndex::of(runtime()).canvasSwitched(*this, true);
}

void Canvas::onDisable() {
  UiIndex::of(runtime()).canvasSwitched(*this, false);
  // findAttachment does not create a list just to remove from it.
  if (auto* list = runtime().findAttachment<CanvasList>()) std::erase(list->canvases, this);
}

std::vector<Canvas*> enabledCanvases(const Runtime& runtime) {
  auto* list = runtime.findAttachment<CanvasList>();
  if (!list) return {};
  // The list is in the order of enabling, so a copy is sorted by the objects' sequence. Callers
  // own the copy and can switch canvases while looping over it.
  std::vector<Canvas*> out = list->canvases;
  std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->object().sequence() < b->object().sequence(); });
  return out;
}

bool Canvas::isRootCanvas() const { return parentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = parentCanvas(*c)) c = p;
  return const_cast<Canvas*>(c);
}

Canvas* Canvas::sortingCanvas() const {
  if (overrideSorting_ || isRootCanvas()) return const_cast<Canvas*>(this);
  // The parent exists because the root case has returned above; the recursion ends at the first
  // overriding canvas or at the root.
  return parentCanvas(*this)->sortingCanvas();
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->mode_ != CanvasMode::ScreenSpaceOverlay) return 1;
  Vec2 ref = root->referenceResolution_;
  // Written as a negated test so that a NaN side also gives scale 1.
  if (!(ref.x > 0 && ref.y > 0)) return 1;
  Vec2 screen = screenSize();
  // A blend in log space, so matching halfway between width and height treats both evenly.
  float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
  // With a reference of 800 x 900 on a 1600 x 900 screen, logW is 1 and logH is 0: match 0 gives
  // 2, match 1 gives 1, and 0.5 gives about 1.41.
  return std::exp2(logW + (logH - logW) * root->match_);
}

// Centres the canvas, at (960, 540) on a 1920 x 1080 screen, and scales it. Each part is written
// only when it differs, so repeated calls on an unchanged screen leave the transform alone.
void Canvas::fitScreen() const {
  Vec2 screen = screenSize();
  float s = scaleFactor();
  Transform& t = transform();
  Vec3 want{screen.x * 0.5f, screen.y * 0.5f, 0};
  if (t.position() != want) t.setPosition(want);
  if (t.rotation() != Quat::identity()) t.setRotation(Quat::identity());
  if (t.localScale() != Vec3(s, s, 1)) t.setLocalScale({s, s, 1});
}

Camera* Canvas::worldCamera() const {
  if (Camera* c = worldCamera_.get()) return c;
  return RenderWorld::of(runtime()).mainCamera();
}

// The mode and camera of the root decide, whatever a nested canvas has set itself. When the result
// is false, `screen` is left as it was.
bool Canvas::worldToScreen(Vec3 world, Vec2& screen) const {
  const Canvas* root = rootCanvas();
  if (root->mode_ == CanvasMode::ScreenSpaceOverlay) {
    screen = {world.x, world.y};
    return true;
  }
  Camera* camera = root->worldCamera();
  if (!camera) return false;
  Vec3 p = camera->worldToScreenPoint(world);
  if (p.z <= 0) return false;
  screen = {p.x, p.y};
  return true;
}

Vec2 screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void CanvasGroup::fields(Fields& f) {
  f("alpha", alpha_);
  f("interactable", interactable_);
  f("blocksRaycasts", blocksRaycasts_);
  f("ignoreParentGroups", ignoreParentGroups_);
}

void CanvasGroup::onCreate() { UiIndex::of(runtime()).add(*this); }

void CanvasGroup::onDestroy() { UiIndex::of(runtime()).remove(*this); }

namespace {

// Combines the groups from the object up to the root: alphas of 0.5 and 0.4 give 0.2, and one
// false switches a flag off for good.
GroupState walkGroupsUp(const Object& object, const UiIndex& index) {
  GroupState s;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    const UiNode* node = index.node(t->object());
    if (!node) continue;
    for (CanvasGroup* g : node->groups) {
      // A skipped group also loses its ignoreParentGroups, so the walk goes on past it.
      if (!g->enabled() || !g->isAlive()) continue;
      s.alpha *= g->alpha();
      s.interactable = s.interactable && g->interactable();
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
      stop = stop || g->ignoreParentGroups();
    }
    // Checked after the object's groups are done, so the group that ignores its parents still
    // counts, as do others beside it.
    if (stop) break;
  }
  return s;
}

// The answers given since those inputs last moved. Every selectable asks each frame and every
// graphic each time it is drawn, each walk going up to the root; in a level the groups change a
// few times a minute. An answer holds while it was given in the current round (inputs that moved
// start a new one), so the entries stay in place and a new round allocates nothing.
struct GroupMemo {
  explicit GroupMemo(Runtime&) {}
  struct Answer {
    std::uint64_t round = 0;
    GroupState state;
  };
  static constexpr std::size_t kMaxAnswers = 4096;  // objects come and go: forget all past this
  GroupInputs inputs;
  // Starts above the 0 of a new Answer, so a fresh entry never passes for a current one.
  std::uint64_t round = 1;
  std::unordered_map<const Object*, Answer> answers;
};

}  // namespace

GroupInputs groupInputs(const Runtime& runtime) {
  // A rect's own settings move elements but never change what their groups say.
  return {runtime.structureVersion(), uiTreeChangeCount(), uiLookChangeCount(), Component::enabledChanges(), fieldWriteCount()};
}

// Returns the remembered state when it is from the current round, else walks up and stores it.
// Without a UiIndex no group can apply, and the defaults are returned.
GroupState groupStateOf(const Object& object) {
  const UiIndex* index = UiIndex::find(object.runtime());
  if (!index) return {};
  Runtime& runtime = object.runtime();
  const GroupInputs inputs = groupInputs(runtime);
  GroupMemo& memo = runtime.attachment<GroupMemo>();
  if (!(memo.inputs == inputs)) {
    ++memo.round;
    memo.inputs = inputs;
    // Clearing happens only at the start of a round, so the map may pass the limit within one.
    if (memo.answers.size() > GroupMemo::kMaxAnswers) memo.answers.clear();
  }
  // A first query inserts an entry with round 0, which the next line sees as out of date and
  // fills.
  GroupMemo::Answer& answer = memo.answers[&object];
  if (answer.round != memo.round) answer = {memo.round, walkGroupsUp(object, *index)};
  return answer.state;
}

// One walk to the root checks each canvas and joystick on the way; an object with no canvas on or
// above it is not shown.
bool isShownOnCanvas(const Object& object) {
  if (!object.activeInHierarchy()) return false;
  bool underCanvas = false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const Object& o = t->object();
    if (Canvas* c = o.getComponent<Canvas>()) {
      if (!c->enabled()) return false;
      underCanvas = true;
    }
    if (auto* stick = o.getComponent<OnScreenJoystick>(); stick && stick->enabled() && !stick->visible()) return false;
  }
  return underCanvas;
}

}  // namespace engine
