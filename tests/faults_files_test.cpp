// faults_files_test.cpp -- hostile files where the game reads a save or a cheat file
//
// Every case makes one file (a link to /dev/zero, a FIFO with no writer, a folder, a
// sparse gigabyte without a line break) and loads it the game's way: each load must come back at once, refuse the
// file and leave the game as it was, while the same kind of file done right still loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "harness.h"
#include "persistence/cheats.h"
#include "persistence/save_file.h"
#include "world/level.h"
#include "world/people.h"

namespace {

// A load that blocks fails its case by the alarm instead of stalling the whole run.
constexpr unsigned HANG_SECONDS = 60;

std::string MakePrivateFolder()
{
    mkdir("test-data", 0700);
    char pattern[] = "test-data/files-XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    char* absolute = realpath(pattern, nullptr);
    std::string folder = absolute;
    free(absolute);
    return folder;
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// ---- The hostile files, each made at path; good is a file of the right kind that loads.

using MakeFile = void (*)(const std::string& path, const std::string& good);

void LinkToZero(const std::string& path, const std::string&)
{
    ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
}

void Fifo(const std::string& path, const std::string&)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

void Folder(const std::string& path, const std::string&)
{
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
}

void GigabyteWithoutLineBreak(const std::string& path, const std::string&)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ftruncate(fd, off_t{1} << 30), 0);  // sparse: costs no disk
    close(fd);
}

void LinkToGoodFile(const std::string& path, const std::string& good)
{
    std::string target = path + ".target";
    WriteWhole(target, good);
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
}

struct HostileCase {
    const char* name;
    MakeFile make;
    bool loads;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

class HangGuard : public testing::Test {
protected:
    void SetUp() override { alarm(HANG_SECONDS); }
    void TearDown() override { alarm(0); }
};

// ---- Saves and cheat files

GameObject testHome;

void FakeLevel(int stock)
{
    testHome = {};
    testHome.kind = KIND_HOME;
    for (int i = 0; i < RESOURCE_SLOTS; i++)
        testHome.resources[i] = stock;
    homeObject = &testHome;
    dayNumber = stock;
}

constexpr int WORKERS_LINE = 10;  // 0-based

// Gold 40 and day 40 in a save, no workers; a cheat file reads its first 20 lines.
std::string SaveText()
{
    std::string text;
    for (int i = 0; i < SAVE_LINES; i++)
        text += i == 0 || i == WORKERS_LINE ? "0\n" : "40\n";
    return text;
}

const HostileCase textCases[] = {
    {"LinkToZero", LinkToZero, false},
    {"Fifo", Fifo, false},
    {"Folder", Folder, false},
    {"GigabyteWithoutLineBreak", GigabyteWithoutLineBreak, false},
    {"LinkToASave", LinkToGoodFile, true},
};

class TextFiles : public HangGuard, public testing::WithParamInterface<HostileCase> {};

}  // namespace

TEST_P(TextFiles, SaveIsReadOnlyWhenItIsOne)
{
    const HostileCase& c = GetParam();
    setenv("XDG_DATA_HOME", MakePrivateFolder().c_str(), 1);
    SaveFolderInit();
    c.make(SavePath(), SaveText());
    FakeLevel(7);
    LoadGame();
    EXPECT_EQ(testHome.resources[RES_GOLD - 1], c.loads ? 40 : 7);
    EXPECT_EQ(dayNumber, c.loads ? 40 : 7);
}

TEST_P(TextFiles, CheatFileIsReadOnlyWhenItIsOne)
{
    const HostileCase& c = GetParam();
    ASSERT_EQ(chdir(MakePrivateFolder().c_str()), 0);
    c.make("cheatsave.txt", SaveText());
    FakeLevel(7);
    CheatFileLoad();
    EXPECT_EQ(testHome.resources[RES_GOLD - 1], c.loads ? 40 : 7);
}

INSTANTIATE_TEST_SUITE_P(Hostile, TextFiles, testing::ValuesIn(textCases), CaseName<HostileCase>);
