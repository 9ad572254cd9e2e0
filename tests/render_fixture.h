// render_fixture.h -- the headless engine with the catalogue loaded, for drawing tests
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/assets.h"
#include "harness.h"
#include "platform/platform.h"

namespace render_test {

// Starts the engine headless, opens a frame and loads the catalogue; every test draws into
// that frame and reads PlatformDraws().
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartHeadlessEngine());
        VESysFrameStart();
        LoadGameAssets();
    }

    void TearDown() override
    {
        UnloadGameAssets();
        VESysFrameEnd();
        VESysExit();
    }

    // Ends the frame and starts an empty one.
    static void NextFrame()
    {
        VESysFrameEnd();
        VESysFrameStart();
    }

    static const std::vector<DrawRecord>& Draws() { return PlatformDraws(); }

    static std::vector<DrawRecord> DrawsOf(const VETexture* texture)
    {
        std::vector<DrawRecord> found;
        for (const DrawRecord& d : PlatformDraws())
            if (d.texture == texture)
                found.push_back(d);
        return found;
    }

    // Index of the first draw of this texture at (x, y), or -1.
    static int IndexOf(const VETexture* texture, float x, float y)
    {
        const std::vector<DrawRecord>& draws = PlatformDraws();
        for (size_t i = 0; i < draws.size(); ++i)
            if (draws[i].texture == texture && std::fabs(draws[i].x - x) < 0.01f && std::fabs(draws[i].y - y) < 0.01f)
                return static_cast<int>(i);
        return -1;
    }
};

}  // namespace render_test
