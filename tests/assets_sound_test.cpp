// assets_sound_test.cpp -- the twelve WAV files are plain PCM, unclipped, click-free, and the ambience loops
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the game's WAV assets byte by byte and holds their samples to limits on format, length,
// level and joins. LoadWave turns a path into a Wave, and the tests walk the soundFiles table and
// assert valid before they look at any sample. The loops flag of a table entry picks the rule:
// effects must be short with silent ends, loops must be longer and wrap without a jump. The paths
// are relative, so the tests need the directory holding Assets as their working directory.
struct Wave {
    int valid = 0;
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<float> samples;  // -1 to 1
};

// Puts together a little-endian value of up to four bytes, so 0x22 0x56 gives 0x5622, or 22050.
// The range from at to at + bytes must lie inside b.
uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    }
    return v;
}

// A missing file reads as an empty vector and fails the size test below, so it comes back with
// valid still 0.
Wave LoadWave(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Wave w;
    // The RIFF size field leaves out its own first eight bytes, so a file that was cut short or
    // has extra bytes at the end is refused here.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || Little(b, 4, 4) + 8 != b.size()) {
        return w;
    }
    size_t at = 12;
    int haveFormat = 0;
    while (at + 8 <= b.size()) {
        std::string tag(b.begin() + at, b.begin() + at + 4);
        uint32_t size = Little(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            return w;
        }
        if (tag == "fmt ") {
            w.format = static_cast<int>(Little(b, at + 8, 2));
            w.channels = static_cast<int>(Little(b, at + 10, 2));
            w.rate = static_cast<int>(Little(b, at + 12, 4));
            w.bits = static_cast<int>(Little(b, at + 22, 2));
            haveFormat = 1;
        } else if (tag == "data" && haveFormat && w.bits == 16) {
            for (size_t i = 0; i + 1 < size; i += 2) {
                // The cast to int16_t brings the sign back: 0xFFFF becomes -1, and 0x8000 becomes
                // exactly -1.0 after the division.
                w.samples.push_back(static_cast<int16_t>(Little(b, at + 8 + i, 2)) / 32768.0f);
            }
            w.valid = 1;
        }
        // Chunks start on even offsets and the pad byte is not counted in size: a chunk of 5 bytes
        // moves at by 14.
        at += 8 + size + (size & 1);
    }
    return w;
}

struct SoundFile {
    const char* path;
    int loops;  // the two ambience streams play on a loop
};

const SoundFile soundFiles[] = {
    {"Assets/Sound/click.wav", 0},     {"Assets/Sound/Beep.wav", 0},
    {"Assets/Sound/Boop.wav", 0},      {"Assets/Sound/heyo.wav", 0},
    {"Assets/Sound/Chop.wav", 0},      {"Assets/Sound/Tools.wav", 0},
    {"Assets/Sound/uhuh.wav", 0},      {"Assets/Sound/Rustling.wav", 0},
    {"Assets/Sound/splash.wav", 0},    {"Assets/Sound/dropoff.wav", 0},
    {"Assets/Sound/backgroundnoise.wav", 1}, {"Assets/Sound/nightsound.wav", 1},
};

// An empty list gives 0, which then fails the audibility check.
float Peak(const std::vector<float>& s)
{
    float peak = 0.0f;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

TEST(AssetsSound, EveryFileIsSixteenBitMonoPcmOfTheRightLength)
{
    for (const SoundFile& file : soundFiles) {
        SCOPED_TRACE(file.path);
        Wave w = LoadWave(file.path);
        ASSERT_EQ(w.valid, 1);
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
        // The sample count over the rate is a time in seconds only for mono: 11025 samples at
        // 22050 are half a second.
        float seconds = static_cast<float>(w.samples.size()) / w.rate;
        if (file.loops) {
            EXPECT_GE(seconds, 4.0f);
            EXPECT_LE(seconds, 8.0f);
        } else {
            EXPECT_GE(seconds, 0.1f);
            EXPECT_LE(seconds, 0.6f);
        }
    }
}

TEST(AssetsSound, LevelsStayClearOfClippingAndAreAudible)
{
    for (const SoundFile& file : soundFiles) {
        SCOPED_TRACE(file.path);
        Wave w = LoadWave(file.path);
        ASSERT_EQ(w.valid, 1);
        float peak = Peak(w.samples);
        EXPECT_LT(peak, 0.9f);
        EXPECT_GT(peak, 0.2f);
    }
}

TEST(AssetsSound, EffectsStartAndEndInSilence)
{
    // a sound that starts or stops away from zero clicks
    for (const SoundFile& file : soundFiles) {
        if (file.loops) {
            continue;
        }
        SCOPED_TRACE(file.path);
        Wave w = LoadWave(file.path);
        ASSERT_EQ(w.valid, 1);
        EXPECT_LT(std::fabs(w.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(w.samples.back()), 0.01f);
    }
}

TEST(AssetsSound, AmbienceLoopsJoinWithoutAJump)
{
    for (const SoundFile& file : soundFiles) {
        if (!file.loops) {
            continue;
        }
        SCOPED_TRACE(file.path);
        Wave w = LoadWave(file.path);
        ASSERT_EQ(w.valid, 1);
        std::vector<float> steps;
        for (size_t i = 1; i < w.samples.size(); ++i) {
            steps.push_back(std::fabs(w.samples[i] - w.samples[i - 1]));
        }
        // Sorted, the middle element is the median, which a few large steps hardly move, unlike a
        // mean.
        std::sort(steps.begin(), steps.end());
        // the step from the last sample back to the first is an ordinary one: a cut made at
        // an arbitrary place in these sounds jumps several times the median step
        float median = steps[steps.size() / 2];
        float seam = std::fabs(w.samples.front() - w.samples.back());
        EXPECT_LE(seam, 2.0f * median);
        // nor a jump in loudness: the first and last tenth of a second are alike
        size_t tenth = static_cast<size_t>(w.rate / 10);
        auto rms = [&](size_t from) {
            double sum = 0.0;
            for (size_t i = from; i < from + tenth; ++i) {
                sum += w.samples[i] * w.samples[i];
            }
            return std::sqrt(sum / tenth);
        };
        double head = rms(0), tail = rms(w.samples.size() - tenth);
        // The allowed difference scales with the louder end: 0.20 against 0.14 passes, as 0.06 is
        // under 0.07, while 0.20 against 0.12 fails.
        EXPECT_LT(std::fabs(head - tail), 0.35 * std::max(head, tail));
    }
}

}  // namespace
