/*
 * Runs the fields() of a component or record with a visitor that stores every FieldRef it is
 * shown, in call order; the refs point into that object, so they must not outlive it, and a name
 * lookup takes the first match.
 */
#include "engine/data/fields.h"

namespace engine {
namespace {

class Collector : public Fields {
 public:
  std::vector<FieldRef> fields;

 protected:
  void visit(const FieldRef& field) override { fields.push_back(field); }
};

}  // namespace

namespace detail {
std::vector<FieldRef> collectFields(const std::function<void(Fields&)>& list) {
  Collector c;
  list(c);
  return std::move(c.fields);
}
}  // namespace detail

std::vector<FieldRef> listFields(Component& component) {
  Collector c;
  component.fields(c);
  return std::move(c.fields);
}

bool findField(Component& component, std::string_view name, FieldRef& out) {
  for (FieldRef& f : listFields(component))
    if (f.name == name) {
      out = std::move(f);
      return true;
    }
  return false;
}

}  // namespace engine
