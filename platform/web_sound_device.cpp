// web_sound_device.cpp -- our mixer layer over Web Audio: clips, effects, paused looping channels
#include <emscripten/emscripten.h>

#include "engine/sound_device.h"
#include "platform/backend.h"

struct SoundClip {
    const char* path;  // interned: the sound log may outlive the clip
    int id;            // the page's decoded sound; -1: no device
    int looping;
};

namespace {

// Lives while the device is open. Pause and volume are kept here as set, so they read
// back exactly; the page plays them out.
struct SoundDevice {
    int open = 0;
    int channels = 0;
    std::vector<float> volumes;
    std::vector<unsigned char> paused;
};

SoundDevice device;
std::vector<SoundClip*>& clipRegistry = *new std::vector<SoundClip*>;  // kept to the end, like the others

// The page's side of it: hearthmoorSound in hearthmoor_pre.js.
EM_JS(int, WebSoundOpen, (int channels), { return Module.hearthmoorSound.open(channels); });
EM_JS(void, WebSoundClose, (), { Module.hearthmoorSound.close(); });
EM_JS(int, WebSoundLoad, (const char* path, int looping), {
    return Module.hearthmoorSound.load(UTF8ToString(path), looping);
});
EM_JS(void, WebSoundRelease, (int id), { Module.hearthmoorSound.release(id); });
EM_JS(int, WebSoundBusy, (int channel), { return Module.hearthmoorSound.busy(channel); });
EM_JS(void, WebSoundPlay, (int channel, int id, int paused), {
    Module.hearthmoorSound.play(channel, id, paused);
});
EM_JS(void, WebSoundPause, (int channel, int paused), { Module.hearthmoorSound.pause(channel, paused); });
EM_JS(void, WebSoundVolume, (int channel, float volume), { Module.hearthmoorSound.volume(channel, volume); });

int ChannelValid(int channel)
{
    return device.open && channel >= 0 && channel < device.channels;
}

void ApplyVolume(int channel)
{
    WebSoundVolume(channel, device.volumes[channel] * SoundDeviceGetMasterVolume());
}

int FreeChannel()
{
    for (int channel = 0; channel < device.channels; ++channel)
        if (!WebSoundBusy(channel))
            return channel;
    return -1;
}

}  // namespace

// No device when the browser has no Web Audio, or refuses to open it.
int SoundDeviceOpen(int channels)
{
    SoundDeviceClose();
    if (channels <= 0 || !WebSoundOpen(channels))
        return 0;
    device.channels = channels;
    device.volumes.assign(channels, 1.0f);
    device.paused.assign(channels, 0);
    device.open = 1;
    return 1;
}

void SoundDeviceClose()
{
    if (!device.open)
        return;
    WebSoundClose();
    for (SoundClip* clip : clipRegistry)
        clip->id = -1;
    device = SoundDevice{};
}

void SoundDeviceUpdate()
{
    // Web Audio mixes on its own thread; there is nothing to pump per frame.
}

void SoundDeviceApplyVolumes()
{
    for (int channel = 0; channel < device.channels; ++channel)
        ApplyVolume(channel);
}

SoundClip* SoundClipLoad(const char* path, int looping)
{
    auto* clip = new SoundClip{SoundPathIntern(path), -1, looping ? 1 : 0};
    if (device.open && path)
        clip->id = WebSoundLoad(ResolveAssetPath(path).c_str(), clip->looping);
    clipRegistry.push_back(clip);
    return clip;
}

void SoundClipRelease(SoundClip* clip)
{
    if (!clip)
        return;
    // Releasing the sound also stops the channels still playing it.
    if (clip->id >= 0)
        WebSoundRelease(clip->id);
    std::erase(clipRegistry, clip);
    delete clip;
}

int SoundClipPlay(SoundClip* clip, int paused)
{
    if (!clip)
        return -1;
    SoundLogPlay(clip->path);
    if (!device.open || clip->id < 0)
        return -1;
    int channel = FreeChannel();
    if (channel < 0)
        return -1;
    device.volumes[channel] = 1.0f;
    device.paused[channel] = paused ? 1 : 0;
    WebSoundPlay(channel, clip->id, paused);
    ApplyVolume(channel);
    return channel;
}

void SoundChannelSetPaused(int channel, int paused)
{
    if (!ChannelValid(channel) || !WebSoundBusy(channel))
        return;
    device.paused[channel] = paused ? 1 : 0;
    WebSoundPause(channel, paused);
}

int SoundChannelGetPaused(int channel)
{
    return ChannelValid(channel) && WebSoundBusy(channel) ? device.paused[channel] : 0;
}

void SoundChannelSetVolume(int channel, float volume)
{
    if (!ChannelValid(channel))
        return;
    device.volumes[channel] = SoundVolumeLimited(volume);
    ApplyVolume(channel);
}

float SoundChannelGetVolume(int channel)
{
    return ChannelValid(channel) ? device.volumes[channel] : 0.0f;
}
