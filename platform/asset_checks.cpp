// asset_checks.cpp -- reading picture and sound files, refusing by their headers what no asset of ours could be
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/small_file.h"
#include "platform/backend.h"

namespace {

// Far above our own pictures (at most 1248 pixels wide, files under 64 KB): a picture
// claims its size in a few header bytes, and decoding believes it.
constexpr size_t MAX_PICTURE_FILE_BYTES = 16 << 20;
constexpr uint32_t MAX_PICTURE_SIDE = 4096;

// Far around our own sounds (plain 16-bit PCM, mono, 44100 Hz, at most 6 s, files under
// 600 KB): the mixer converts every sound to its own rate whole, so a low rate or a long
// sound in a small file still takes gigabytes.
constexpr size_t MAX_SOUND_FILE_BYTES = 16 << 20;
constexpr uint32_t MIN_SOUND_RATE = 8000;
constexpr uint32_t MAX_SOUND_RATE = 96000;
constexpr uint32_t MAX_SOUND_CHANNELS = 2;
constexpr uint32_t MAX_SOUND_SECONDS = 60;
constexpr uint32_t WAVE_FORMAT_PCM = 1;

constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t PNG_HEADER_BYTES = 24;  // signature, then the IHDR chunk up to the height

uint32_t BigEndian32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

uint32_t LittleEndian(const std::string& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool TagAt(const std::string& bytes, size_t at, const char* tag)
{
    return bytes.compare(at, 4, tag) == 0;
}

// A PNG's first chunk is its IHDR, width then height.
bool PictureFits(const std::string& bytes)
{
    if (bytes.size() < PNG_HEADER_BYTES || std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0 ||
        !TagAt(bytes, 12, "IHDR"))
        return false;
    uint32_t width = BigEndian32(bytes, 16);
    uint32_t height = BigEndian32(bytes, 20);
    return width >= 1 && width <= MAX_PICTURE_SIDE && height >= 1 && height <= MAX_PICTURE_SIDE;
}

struct WaveFormat {
    uint32_t format = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t bits = 0;
    uint64_t dataBytes = 0;
    bool haveFormat = false;
    bool haveData = false;
};

// The RIFF chunks in file order; a chunk cut short counts only its bytes present.
WaveFormat ReadWaveChunks(const std::string& bytes)
{
    WaveFormat wave;
    for (uint64_t at = 12; at + 8 <= bytes.size();) {
        uint64_t length = LittleEndian(bytes, at + 4, 4);
        uint64_t body = at + 8;
        if (TagAt(bytes, at, "fmt ") && length >= 16 && body + 16 <= bytes.size()) {
            wave.format = LittleEndian(bytes, body, 2);
            wave.channels = LittleEndian(bytes, body + 2, 2);
            wave.rate = LittleEndian(bytes, body + 4, 4);
            wave.bits = LittleEndian(bytes, body + 14, 2);
            wave.haveFormat = true;
        } else if (TagAt(bytes, at, "data") && !wave.haveData) {
            wave.dataBytes = std::min<uint64_t>(length, bytes.size() - body);
            wave.haveData = true;
        }
        at = body + length + (length & 1);
    }
    return wave;
}

bool SoundFits(const std::string& bytes)
{
    if (bytes.size() < 12 || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE"))
        return false;
    WaveFormat wave = ReadWaveChunks(bytes);
    if (!wave.haveFormat || !wave.haveData || wave.format != WAVE_FORMAT_PCM || wave.channels < 1 ||
        wave.channels > MAX_SOUND_CHANNELS || (wave.bits != 8 && wave.bits != 16) || wave.rate < MIN_SOUND_RATE ||
        wave.rate > MAX_SOUND_RATE)
        return false;
    uint64_t frames = wave.dataBytes / (wave.channels * wave.bits / 8);
    return frames <= static_cast<uint64_t>(wave.rate) * MAX_SOUND_SECONDS;
}

}  // namespace

int ReadPictureFile(const std::string& path, std::string& bytes)
{
    return ReadSmallFile(path.c_str(), MAX_PICTURE_FILE_BYTES, bytes) == SMALL_FILE_READ && PictureFits(bytes);
}

int ReadSoundFile(const std::string& path, std::string& bytes)
{
    return ReadSmallFile(path.c_str(), MAX_SOUND_FILE_BYTES, bytes) == SMALL_FILE_READ && SoundFits(bytes);
}
