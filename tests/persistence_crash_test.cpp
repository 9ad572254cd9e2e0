// persistence_crash_test.cpp -- a save killed at any moment leaves the old night or the new
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/game_object.h"
#include "file_fixture.h"
#include "persistence/save_file.h"

namespace {

constexpr int TRIALS = 1000;
constexpr int CHAINS = 4;  // trials run in parallel chains, each in a folder of its own
constexpr int DAYS_PER_TRIAL = 100000;  // each trial's saves count from its own start
constexpr int MAX_DELAY_MICROSECONDS = 2000;

// The file the helper writes for one day: stock day + slot, no workers, nothing built.
std::string SaveTextForDay(int day)
{
    std::string text = "0\n";
    for (int i = 0; i < RESOURCE_SLOTS; i++)
        text += std::to_string(day + i) + "\n";
    for (int i = 0; i < 20; i++)
        text += "0\n";
    return text + std::to_string(day) + "\n";
}

// The day a whole save file holds, or -1 when the file is torn, empty or missing.
int WholeSaveDay(const std::string& text)
{
    size_t lastStart = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    if (text.empty() || lastStart == std::string::npos)
        return -1;
    int day = atoi(text.c_str() + lastStart + 1);
    return text == SaveTextForDay(day) ? day : -1;
}

// Starts the helper, waits until it saves, kills it after a random moment.
bool RunAndKill(const std::string& folder, const char* mode, int firstDay, std::mt19937& random)
{
    std::string first = std::to_string(firstDay);
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return false;
    pid_t child = fork();
    if (child == 0) {
        dup2(ready[1], STDOUT_FILENO);
        execl(SAVE_CRASH_HELPER, SAVE_CRASH_HELPER, folder.c_str(), mode, first.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    char byte;
    bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROSECONDS);
    if (started)
        usleep(delay(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return started;
}

struct TrialCounts {
    int oldKept = 0;   // killed before any save of its own finished
    int newWhole = 0;  // a save of this trial, whole
    int broken = 0;    // torn, empty, missing, or a day from nowhere
    int leftovers = 0;  // files beside the save when the chain ends
};

int CountLeftovers(const std::string& folder)
{
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr)
        if (entry->d_name[0] != '.' && std::string(entry->d_name) != "gamesave.txt")
            count++;
    if (dir)
        closedir(dir);
    return count;
}

// One chain of trials: each starts where the last was killed; the file must then
// hold the previous whole save or one of this trial's.
void KillChain(const char* mode, int chain, int trials, TrialCounts* counts)
{
    std::string folder = MakePrivateFolder();
    std::string saveFolder = folder + "/Orlivan/Hearthmoor";
    std::string path = saveFolder + "/gamesave.txt";
    mkdir((folder + "/Orlivan").c_str(), 0700);
    mkdir(saveFolder.c_str(), 0700);
    std::ofstream(path, std::ios::binary) << SaveTextForDay(0);
    std::mt19937 random(12345 + chain);
    int lastDay = 0;
    for (int trial = 0; trial < trials; trial++) {
        int firstDay = (trial + 1) * DAYS_PER_TRIAL;
        EXPECT_TRUE(RunAndKill(folder, mode, firstDay, random)) << "trial " << trial;
        int day = WholeSaveDay(ReadWhole(path));
        if (day >= firstDay && day < firstDay + DAYS_PER_TRIAL)
            counts->newWhole++;
        else if (day == lastDay && day != -1)
            counts->oldKept++;
        else
            counts->broken++;
        lastDay = day;
    }
    counts->leftovers = CountLeftovers(saveFolder);
}

TrialCounts KillTrials(const char* mode)
{
    TrialCounts chains[CHAINS];
    std::vector<std::thread> threads;
    for (int chain = 0; chain < CHAINS; chain++)
        threads.emplace_back(KillChain, mode, chain, TRIALS / CHAINS, &chains[chain]);
    TrialCounts total;
    for (int chain = 0; chain < CHAINS; chain++) {
        threads[chain].join();
        total.oldKept += chains[chain].oldKept;
        total.newWhole += chains[chain].newWhole;
        total.broken += chains[chain].broken;
        total.leftovers += chains[chain].leftovers;
    }
    printf("%s: %d trials, %d new and whole, %d old and whole, %d broken, %d files left beside\n",
           mode, TRIALS, total.newWhole, total.oldKept, total.broken, total.leftovers);
    return total;
}

}  // namespace

TEST(PersistenceCrash, SaveKilledAtAnyMomentLeavesAWholeFile)
{
    TrialCounts counts = KillTrials("replace");
    EXPECT_EQ(counts.broken, 0);
    EXPECT_GT(counts.newWhole, 0);
    // Each start clears what the killed save before it left: at most one per chain.
    EXPECT_LE(counts.leftovers, CHAINS);
}

// For comparison, run by hand with --gtest_also_run_disabled_tests: how often a save
// that empties the file and writes it in place is caught half done.
TEST(PersistenceCrash, DISABLED_InPlaceWriteMeasured)
{
    TrialCounts counts = KillTrials("inplace");
    EXPECT_GT(counts.newWhole + counts.oldKept + counts.broken, 0);
}
