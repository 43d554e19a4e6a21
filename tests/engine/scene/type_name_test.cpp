// Components keep the type name they were registered under: shared among the many components
// of one type, and kept right however many distinct names the process has handed out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"

using namespace engine;

namespace {
struct Plain : Component {};
}  // namespace

TEST(TypeNames, EachComponentKeepsItsOwnNameWhateverTheOthersAreGiven) {
  Runtime rt;
  Object* o = rt.createObject("Holder");
  auto* unnamed = o->addComponent<Plain>();
  auto* first = o->addComponent<Plain>();
  auto* second = o->addComponent<Plain>();
  first->setTypeName("Lantern");
  second->setTypeName(std::string("Lantern"));
  EXPECT_EQ(unnamed->typeName(), "");
  EXPECT_EQ(first->typeName(), "Lantern");
  EXPECT_EQ(&first->typeName(), &second->typeName());  // one name, shared
  second->setTypeName("Candle");
  second->setTypeName("");
  EXPECT_EQ(second->typeName(), "");
  EXPECT_EQ(first->typeName(), "Lantern");
  // Far more distinct names than the numbered table holds: every one still reads back.
  std::vector<Plain*> many;
  for (int i = 0; i < 70000; ++i) {
    many.push_back(o->addComponent<Plain>());
    many.back()->setTypeName("Kind" + std::to_string(i));
  }
  for (int i : {0, 1, 65533, 65534, 65535, 65536, 69999}) EXPECT_EQ(many[i]->typeName(), "Kind" + std::to_string(i)) << i;
  EXPECT_EQ(first->typeName(), "Lantern");
}
