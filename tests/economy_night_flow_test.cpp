// economy_night_flow_test.cpp -- a whole night played through the real game loop with scripted keys
#include <gtest/gtest.h>

#include <vector>

#include "economy/buildings.h"
#include "economy/night.h"
#include "menus/menu.h"
#include "tests/harness.h"
#include "world/level.h"
#include "world/level_update.h"

namespace {

struct MenuVisit {
    int kind;
    int frame;
};

TEST(EconomyNightFlow, ANightWithoutWorkersRunsUpkeepBuildingAndReportThenANewDay)
{
    std::vector<MenuVisit> visits;
    int nightStarted = -1;
    int woodAtReport = -1;
    int levelFrames = 0;
    RunOptions options;
    options.startState = GS_LEVEL;
    options.frames = 400;
    options.beforeInput = [&](int) {
        // Enter is released every frame of the night, from its first frame on.
        if (nightStarted >= 0 && dayNumber == 0) {
            Tap(VK_ENTER);
        }
    };
    options.afterFrame = [&](int frame) {
        if (!homeObject) {
            return;
        }
        if (++levelFrames == 2) {
            homeObject->resources[RES_WOOD - 1] = 10;
            dayTimer = DAY_LENGTH - 0.05f;
        }
        int kind = currentMenu ? currentMenu->kind : -1;
        if (kind >= 0 && (visits.empty() || visits.back().kind != kind)) {
            visits.push_back({.kind = kind, .frame = frame});
            if (kind == MENU_UPKEEP) {
                nightStarted = frame;
            }
            if (kind == MENU_NIGHT_REPORT) {
                woodAtReport = homeObject->resources[RES_WOOD - 1];
            }
        }
    };
    EXPECT_EQ(RunGame(options), 0);

    ASSERT_GE(visits.size(), 3u);
    EXPECT_EQ(visits[0].kind, MENU_UPKEEP);
    EXPECT_EQ(visits[1].kind, MENU_BUILDING);
    EXPECT_EQ(visits[2].kind, MENU_NIGHT_REPORT);
    // Enter was released all along; the upkeep menu held it off for its first second.
    EXPECT_GE(visits[1].frame - visits[0].frame, 60);
    EXPECT_LE(visits[1].frame - visits[0].frame, 62);
    // No worker: nothing could be bought, and the wood is still there.
    EXPECT_EQ(woodAtReport, 10);
    EXPECT_EQ(dayNumber, 1);
}

}  // namespace
