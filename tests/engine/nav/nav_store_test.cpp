// Stored meshes: a scene takes the mesh baked for it while its geometry and settings are the same,
// and builds its own when they changed, when the file is damaged or when there is none.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "nav_fixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// One row of the table: a disturbance applied to a fresh runtime or to the file on disk, and the
// origin the mesh must then report.
struct StoreCase {
  const char* what;
  std::function<void(Runtime&, const fs::path& file)> before;  // runs before the scene is built
  NavWorld::MeshOrigin expected;
};

// Reads the whole file into memory, lets the callback edit the bytes in place, then writes them
// back. The callback may change the length, since the file is truncated on reopening.
void rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the same path is opened again for truncation below.
  in.close();
  change(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(StoredNavMesh, IsTakenOnlyWhileItMatchesTheSceneAndIsWhole) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("horror_nav_store_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "Level.nav";
  NavPath baked;
  std::uint64_t bakedHash = 0;
  {
    // The baking runtime lives only in this block; the cases share just the file, the path and the
    // hash it leaves behind.
    Runtime rt;
    rt.setActiveScene("Level");
    buildTwoFloors(rt);
    NavWorld& nav = NavWorld::of(rt);
    // No stored mesh folder was set on this runtime, so the mesh must come from a build.
    ASSERT_EQ(nav.meshOrigin(), NavWorld::MeshOrigin::Built);
    ASSERT_TRUE(nav.saveMesh(file.string()));
    ASSERT_TRUE(nav.calculatePath(kWest, kUpstairs, baked));
    bakedHash = nav.meshHash();
  }
  const StoreCase cases[] = {
      {"the same level", [](Runtime&, const fs::path&) {}, NavWorld::MeshOrigin::Stored},
      {"a crate added to the level", [](Runtime& rt, const fs::path&) { addStatic(rt, "Crate", {-5, 0.5f, 2}, {1, 1, 1}); },
       NavWorld::MeshOrigin::Built},
      {"another scene of the same folder", [](Runtime& rt, const fs::path&) { rt.setActiveScene("Other"); },
       NavWorld::MeshOrigin::Built},
      {"a flipped byte in the mesh", [](Runtime&, const fs::path& f) { rewrite(f, [](std::string& b) { b[b.size() / 2] ^= 0x40; }); },
       NavWorld::MeshOrigin::Built},
      {"a file cut short", [](Runtime&, const fs::path& f) { rewrite(f, [](std::string& b) { b.resize(20); }); },
       NavWorld::MeshOrigin::Built},
      {"a file that is not a mesh", [](Runtime&, const fs::path& f) { rewrite(f, [](std::string& b) { b = "{\"objects\": []}"; }); },
       NavWorld::MeshOrigin::Built},
  };
  // Kept in memory because some cases damage the file; each case starts by writing these bytes
  // back, so their order doesn't matter.
  std::string original;
  {
    std::ifstream in(file, std::ios::binary);
    original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    Runtime rt;
    NavWorld& nav = NavWorld::of(rt);
    nav.setStoredMeshFolder(dir.string());
    rt.setActiveScene("Level");
    // Must come after the scene is named, so that a case can rename it, and before buildTwoFloors,
    // whose Built event is when the mesh is taken or built.
    c.before(rt, file);
    buildTwoFloors(rt);
    EXPECT_EQ(nav.meshOrigin(), c.expected);
    // Whichever way the mesh came, it is the level's: the stair still leads upstairs.
    NavPath path;
    ASSERT_TRUE(nav.calculatePath(kWest, kUpstairs, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    if (c.expected == NavWorld::MeshOrigin::Stored) {
      EXPECT_EQ(nav.meshHash(), bakedHash);
      // Stops the test on a count mismatch, which keeps the loop below inside baked.corners.
      ASSERT_EQ(path.corners.size(), baked.corners.size());
      for (std::size_t i = 0; i < path.corners.size(); ++i) EXPECT_EQ(path.corners[i], baked.corners[i]);
    } else {
      EXPECT_NE(nav.meshHash(), 0u);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
