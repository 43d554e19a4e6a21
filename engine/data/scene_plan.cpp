// ScenePlan: components made from a checked document, fields set, references resolved; then the
// objects created in one go.
#include <fmt/format.h>

#include "engine/data/scene_file.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

// A reference field waiting for its target object to exist.
struct ScenePlan::Pending {
  // Stays valid when the owning unique_ptr is moved to an object, since the component itself keeps
  // its address.
  FieldRef field;  // points into a component of components_
  SceneDocument::Target target;
  int object;      // the holder, for messages
  int component;
  std::string reference;
};

namespace {

// Serves one component while its fields are read. References are resolved to document indices and
// collected in `found` instead of being assigned, because no Object exists yet.
class PlanReader : public FieldReader {
 public:
  // A component's own scope wins; -1 falls back to the scope of the object that holds it.
  PlanReader(const SceneDocument& doc, AssetRegistry* assets, int object, int scope)
      : doc_(doc), assets_(assets), object_(object), scope_(scope >= 0 ? scope : doc.objects[static_cast<std::size_t>(object)].scope) {}

  struct Found {
    FieldRef field;
    SceneDocument::Target target;
    std::string reference;
  };
  std::vector<Found> found;

  bool readReference(const FieldRef& field, const std::string& value, std::string& error) override {
    SceneDocument::Target t;
    if (!doc_.resolve(scope_, value, t, error)) return false;
    // Only this mismatch can be told now. Whether a component reference fits depends on components
    // that may not be made yet, so checkReferences() decides that later.
    if (field.kind == FieldKind::ObjectRef && t.component >= 0) {
      error = fmt::format("\"{}\" names a component; the field takes an object", value);
      return false;
    }
    found.push_back({field, t, value});
    return true;
  }
  std::shared_ptr<Asset> findAsset(std::string_view kind, std::string_view name, std::string& error) override {
    if (!assets_) return FieldReader::findAsset(kind, name, error);
    return assets_->find(kind, name, error);
  }

 private:
  const SceneDocument& doc_;
  AssetRegistry* assets_;
  int object_;
  int scope_;
};

}  // namespace

ScenePlan::ScenePlan(std::shared_ptr<const SceneDocument> document, LoadContext context)
    : document_(std::move(document)), context_(std::move(context)) {
  // One slot per document object, so an object index from the document or from a Pending also
  // indexes components_.
  components_.resize(document_->objects.size());
}

ScenePlan::~ScenePlan() = default;

// An empty document is not done at once either: it takes one advance() call to set
// referencesChecked_.
bool ScenePlan::done() const { return !failed() && next_ >= document_->objects.size() && referencesChecked_; }

float ScenePlan::progress() const {
  // Avoids 0 / 0 for a document without objects.
  if (document_->objects.empty()) return done() ? 1.0f : 0.0f;
  return static_cast<float>(next_) / static_cast<float>(document_->objects.size());
}

// next_ carries the position from call to call: 600 objects at 256 a call stop at 256, 512 and
// 600. The first error stays in error_, so every later call returns false at once.
bool ScenePlan::advance(std::size_t maxObjects) {
  if (failed()) return false;
  const SceneDocument& doc = *document_;
  ComponentRegistry& registry = context_.components ? *context_.components : ComponentRegistry::global();
  std::size_t end = maxObjects == 0 ? doc.objects.size() : std::min(doc.objects.size(), next_ + maxObjects);
  std::vector<FieldRef> fields;
  for (; next_ < end; ++next_) {
    const ObjectDesc& o = doc.objects[next_];
    auto& made = components_[next_];
    made.reserve(o.components.size());
    for (std::size_t ci = 0; ci < o.components.size(); ++ci) {
      const ComponentDesc& d = o.components[ci];
      // A lambda, so the message prefix is formatted only when something fails.
      auto where = [&] { return fmt::format("{}: component \"{}\"", doc.where(static_cast<int>(next_)), d.type); };
      std::unique_ptr<Component> c = registry.create(d.type);
      if (!c) {
        error_ = fmt::format("{}: unknown component type (not registered)", where());
        return false;
      }
      c->setEnabled(d.enabled);
      // Without fields the component keeps the values it was created with.
      if (d.fields && !d.fields->empty()) {
        fields = listFields(*c);
        PlanReader reader(doc, context_.assets, static_cast<int>(next_), d.scope);
        for (auto& [key, value] : d.fields->items()) {
          const FieldRef* field = nullptr;
          // Keys must match a listed field name exactly; an unknown key fails the plan, and the
          // message lists the names that would have worked.
          for (const FieldRef& f : fields)
            if (f.name == key) {
              field = &f;
              break;
            }
          if (!field) {
            std::string known;
            for (const FieldRef& f : fields) known += (known.empty() ? "" : ", ") + std::string(f.name);
            error_ = fmt::format("{}: field \"{}\": unknown field (fields: {})", where(), key, known.empty() ? "none" : known);
            return false;
          }
          std::string why;
          // Plain values are written into the component here; references come back through
          // reader.readReference() and end up in reader.found.
          if (!readField(*field, value, reader, why)) {
            error_ = fmt::format("{}: field \"{}\": {}", where(), key, why);
            return false;
          }
        }
        // `ci` is also the component's position in `made`, because each description either adds
        // one component or ends the build. checkReferences() and instantiate() rely on these
        // matching indices.
        for (auto& f : reader.found)
          pending_.push_back({std::move(f.field), f.target, static_cast<int>(next_), static_cast<int>(ci), std::move(f.reference)});
      }
      made.push_back(std::move(c));
    }
  }
  // Runs in the call that builds the last object, whatever the slice size, since a reference may
  // point to an object later in the document.
  if (next_ >= doc.objects.size() && !referencesChecked_) {
    if (!checkReferences()) return false;
    referencesChecked_ = true;
  }
  return true;
}

// Component references need every component made to know whether their target fits.
bool ScenePlan::checkReferences() {
  const SceneDocument& doc = *document_;
  for (const Pending& p : pending_) {
    if (p.field.kind != FieldKind::ComponentRef) continue;
    auto& targets = components_[static_cast<std::size_t>(p.target.object)];
    bool fits = false;
    // A reference that names a component must fit that very one. One that names an object fits if
    // at least one of its components is accepted.
    if (p.target.component >= 0) {
      fits = p.field.acceptsComponent(*targets[static_cast<std::size_t>(p.target.component)]);
    } else {
      for (auto& c : targets) fits = fits || p.field.acceptsComponent(*c);
    }
    if (!fits) {
      const ObjectDesc& holder = doc.objects[static_cast<std::size_t>(p.object)];
      const std::string& type = holder.components[static_cast<std::size_t>(p.component)].type;
      std::string what = p.target.component >= 0
                             ? fmt::format("is a \"{}\" component, which", doc.objects[static_cast<std::size_t>(p.target.object)]
                                                                              .components[static_cast<std::size_t>(p.target.component)].type)
                             : std::string("is an object with no component that");
      error_ = fmt::format("{}: component \"{}\": field \"{}\": \"{}\" {} the field can hold", doc.where(p.object), type,
                           p.field.name, p.reference, what);
      return false;
    }
  }
  return true;
}

std::vector<Object*> ScenePlan::instantiate(Runtime& runtime, Object* parent, const std::function<void(Object&)>& prepareRoot) {
  std::vector<Object*> roots;
  // Instantiating moves the components out of the plan, so a second run would have nothing to add.
  // Both misuses are logged and return no roots.
  if (!done() || used_) {
    log::error("A scene plan of {} was instantiated {}", document_->file, used_ ? "twice" : "before it was complete");
    return roots;
  }
  used_ = true;
  for (const std::string& w : document_->warnings) log::warn(log::printable(w, 1000));
  const SceneDocument& doc = *document_;
  // Indexed like doc.objects. A parent comes earlier in the document than its children, so its
  // entry is already filled when a child asks for it.
  std::vector<Object*> made(doc.objects.size(), nullptr);
  // Roots are made inactive and switched on at the end, so that outside an activation batch the
  // first create hook already sees every object, component and reference of the copy.
  std::vector<std::pair<Object*, bool>> activate;
  for (std::size_t i = 0; i < doc.objects.size(); ++i) {
    const ObjectDesc& o = doc.objects[i];
    Object* p = o.parent >= 0 ? made[static_cast<std::size_t>(o.parent)] : parent;
    bool root = o.parent < 0;
    // Children get their own active flag at once; they still wait for their root, which is
    // inactive until the last loop.
    Object* obj = runtime.createObject(o.name, p, root ? false : o.active);
    if (root) {
      roots.push_back(obj);
      activate.emplace_back(obj, o.active);
    }
    obj->setTag(o.tag);
    obj->setLayer(o.layer);
    obj->setNavigationStatic(o.navStatic);
    Transform& t = obj->transform();
    t.setLocalPosition(o.position);
    if (o.rotation != Vec3{}) t.setLocalEulerAngles(o.rotation);
    t.setLocalScale(o.scale);
    // Added in document order, because the reference pass below uses document positions to index
    // target->components().
    for (auto& c : components_[i]) obj->addComponent(std::move(c));
    made[i] = obj;
  }
  // A pass of its own, after all objects are made, because a reference may point forward. A
  // component field whose reference names just an object also goes through assignObject(), which
  // has to pick the component from it.
  for (const Pending& p : pending_) {
    Object* target = made[static_cast<std::size_t>(p.target.object)];
    if (p.field.kind == FieldKind::ComponentRef && p.target.component >= 0)
      p.field.assignComponent(target->components()[static_cast<std::size_t>(p.target.component)].get());
    else
      p.field.assignObject(target);
  }
  // The fields these entries point into now belong to the objects, which may be destroyed before
  // the plan is.
  pending_.clear();
  // prepareRoot runs for inactive roots too, and before setActive(), so hooks triggered by the
  // activation find the root already placed.
  for (auto& [obj, active] : activate) {
    if (prepareRoot) prepareRoot(*obj);
    if (active) obj->setActive(true);
  }
  return roots;
}

namespace {

// Checks a parsed document whole, then creates it in one activation batch.
bool instantiateDocument(Runtime& runtime, std::shared_ptr<const SceneDocument> doc, std::string& error, std::vector<Object*>* roots,
                         const LoadContext& context) {
  // The reader or parser has already set `error` when it returned null.
  if (!doc) return false;
  ScenePlan plan(doc, context);
  // The whole plan is built before the runtime is touched, which is why an error leaves nothing
  // created.
  if (!plan.build()) {
    error = plan.error();
    return false;
  }
  runtime.beginActivationBatch();
  auto made = plan.instantiate(runtime);
  runtime.endActivationBatch();
  // Written only on success; after an error the caller's vector is unchanged.
  if (roots) *roots = std::move(made);
  return true;
}

}  // namespace

bool loadSceneText(Runtime& runtime, std::string_view text, std::string file, std::string& error, std::vector<Object*>* roots,
                   const LoadContext& context) {
  return instantiateDocument(runtime, parseSceneDocument(text, std::move(file), error, context), error, roots, context);
}

bool loadSceneFile(Runtime& runtime, const std::filesystem::path& path, std::string& error, std::vector<Object*>* roots,
                   const LoadContext& context) {
  return instantiateDocument(runtime, readSceneDocument(path, error, context), error, roots, context);
}

}  // namespace engine
