/*
 * Runs a simulated sheet for some seconds and checks where its particles end up. FlatSheet builds
 * a scene of its own with one cloth and takes a first step, so that the particles exist when a
 * test reads them. Tests then advance the runtime and compare the particles with the start, with
 * the drawn mesh or with a second sheet that differs only in gravity.
 */
#include "engine/render/cloth.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

using namespace engine;

namespace {

// A 1 m x 1.2 m sheet pinned along its top edge, laid flat (turned a quarter about X) 3 m up, so
// gravity has somewhere to take it.
struct FlatSheet {
  // The runtime must stay declared before object, whose initialiser uses it.
  Runtime rt;
  Object* object = rt.createObject("Sheet");
  Cloth* cloth = nullptr;
  explicit FlatSheet(bool gravity) {
    object->transform().setPosition({0, 3, 0});
    object->transform().setEulerAngles({90, 0, 0});
    cloth = object->addComponent<Cloth>();
    // The size is set before the first step so that the particles are laid out for it: 6 columns
    // by 7 rows make 42.
    cloth->columns = 6;
    cloth->rows = 7;
    cloth->width = 1;
    cloth->height = 1.2f;
    cloth->useGravity = gravity;
    rt.step();
  }
  float lowest() const {
    float y = 1e9f;
    for (Vec3 p : cloth->particles()) y = std::min(y, p.y);
    return y;
  }
  // The largest distance a particle moved in the last step.
  float lastMove() const {
    // Compares each particle with its own place one step earlier. Over steps of equal length this
    // distance serves as a measure of speed.
    float most = 0;
    for (std::size_t i = 0; i < cloth->particles().size(); ++i)
      most = std::max(most, (cloth->particles()[i] - cloth->previous()[i]).length());
    return most;
  }
};

TEST(Cloth, FallsUnderGravityToHangItsLengthAndIsDrawnWhereItHangs) {
  FlatSheet still(false);
  const std::vector<Vec3> laid = still.cloth->particles();
  ASSERT_EQ(laid.size(), 42u);
  EXPECT_NEAR(still.lowest(), 3, 1e-4f) << "laid flat at the object's height";
  // Without gravity a flat sheet has no reason to move, so any drift here would come from the
  // solver itself.
  still.rt.stepSeconds(2);
  for (std::size_t i = 0; i < laid.size(); ++i) EXPECT_NEAR((still.cloth->particles()[i] - laid[i]).length(), 0, 1e-5f) << i;

  FlatSheet falling(true);
  falling.rt.stepSeconds(6);
  // The pinned edge is at 3 m and the sheet is 1.2 m long, so at full length it would reach 1.8 m.
  // The two limits allow 1.9 down to 1.7.
  EXPECT_LT(falling.lowest(), 3 - 1.1f) << "hangs close to its full length";
  EXPECT_GT(falling.lowest(), 3 - 1.3f) << "the constraints keep it from stretching far";
  EXPECT_LT(falling.lastMove(), 1e-3f) << "damping brings it to rest";
  for (int c = 0; c < 6; ++c) EXPECT_NEAR(falling.cloth->particle(c, 0).y, 3, 1e-5f) << "the top row stays pinned";

  // The drawn mesh (both sides) is the sheet in the object's space.
  auto* renderer = falling.object->getComponent<MeshRenderer>();
  ASSERT_TRUE(renderer && renderer->mesh());
  const Mesh& mesh = *renderer->mesh();
  // Both sides have vertices of their own: 2 * 42 = 84. With 5 x 6 cells of two triangles each,
  // that gives 120 triangles.
  ASSERT_EQ(mesh.positions.size(), 84u);
  EXPECT_EQ(mesh.triangleCount(), 2u * 2u * 5u * 6u);
  // Vertices run row by row, so 6 * 6 + 2 is column 2 of the bottom row. Mesh positions are in the
  // object's space and particles in the world's, hence the transform before comparing.
  const Vec3 bottom = falling.object->transform().transformPoint(mesh.positions[6 * 6 + 2]);
  EXPECT_NEAR((bottom - falling.cloth->particle(2, 6)).length(), 0, 1e-4f);

  // The pinned row follows the object.
  falling.object->transform().setPosition({0, 4, 0});
  // One step is enough for the pinned row to catch up, as it is placed and not pulled.
  falling.rt.step();
  EXPECT_NEAR(falling.cloth->particle(0, 0).y, 4, 1e-5f);
}

TEST(Cloth, WithGravityOffAFallingSheetOnlyCoastsToRest) {
  // Both sheets fall alike for 0.2 s; the second keeps its gravity and shows where the first would
  // have gone.
  FlatSheet coasting(true), falling(true);
  coasting.rt.stepSeconds(0.2);
  falling.rt.stepSeconds(0.2);
  const float speedAtRelease = coasting.lastMove();
  ASSERT_GT(speedAtRelease, 1e-3f) << "moving when gravity goes";
  coasting.cloth->useGravity = false;
  coasting.rt.step();
  // The 5 percent leaves room for the constraints, which can still shift particles a little.
  EXPECT_LT(coasting.lastMove(), speedAtRelease * 1.05f) << "no more pull: nothing speeds it up";
  coasting.rt.stepSeconds(5);
  falling.rt.stepSeconds(5);
  EXPECT_LT(coasting.lastMove(), speedAtRelease * 0.01f) << "damping brings it to rest";
  EXPECT_GT(coasting.lowest(), falling.lowest() + 0.3f) << "it stops short of where gravity takes it";
}

}  // namespace
