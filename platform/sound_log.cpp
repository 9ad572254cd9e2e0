// sound_log.cpp -- every effect the game started, by path, for tests and tools; the volume rules
#include <string>
#include <unordered_set>

#include "engine/sound_device.h"
#include "platform/backend.h"

namespace {

constexpr size_t SOUND_LOG_LIMIT = 1 << 16;

// Lives for the process: every path ever played, and the log of plays.
std::unordered_set<std::string> internedPaths;
std::vector<const char*> soundLog;
float masterVolume = 1.0f;  // the player's

}  // namespace

const char* SoundPathIntern(const char* path)
{
    return internedPaths.insert(path ? path : "").first->c_str();
}

void SoundLogPlay(const char* path)
{
    // A long session must not grow without end; tests read far fewer than this.
    if (soundLog.size() >= SOUND_LOG_LIMIT)
        soundLog.erase(soundLog.begin(), soundLog.begin() + SOUND_LOG_LIMIT / 2);
    soundLog.push_back(path);
}

float SoundVolumeLimited(float volume)
{
    if (!(volume > 0.0f))
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

void SoundDeviceSetMasterVolume(float volume)
{
    masterVolume = SoundVolumeLimited(volume);
    SoundDeviceApplyVolumes();
}

float SoundDeviceGetMasterVolume()
{
    return masterVolume;
}

const std::vector<const char*>& PlatformSoundLog()
{
    return soundLog;
}

void PlatformSoundLogClear()
{
    soundLog.clear();
}
