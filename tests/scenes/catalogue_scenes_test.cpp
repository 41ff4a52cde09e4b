// Every scene of the build catalogue, as the game ships it: it loads headless and plays ten seconds of frames
// without one error in the log.
#include "scenes/scene_fixture.h"

namespace {

class CatalogueScenesTest : public SceneFixture {};

TEST_F(CatalogueScenesTest, EverySceneLoadsAndRunsTenSecondsWithoutAnError) {
    // Each scene gets a fresh runtime, so one scene's leftovers can neither cause nor hide another's fault.
    const std::vector<engine::SceneEntry> entries = runtime->scenes().catalogue();
    ASSERT_FALSE(entries.empty());
    for (const engine::SceneEntry& entry : entries) {
        SCOPED_TRACE(entry.name + " (" + entry.file + ")");
        OpenRuntime();
        RestartLog();
        Open(entry.index);
        EXPECT_EQ(runtime->scenes().activeScene().index, entry.index);
        EXPECT_GT(runtime->world().objectCount(), 0u);
        Seconds(10.0f);
        EXPECT_EQ(ErrorsInLog(), "");
    }
}

}  // namespace
