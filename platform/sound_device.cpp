// sound_device.cpp -- our mixer layer over SDL2_mixer: clips, effects, paused looping channels
#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/sound_device.h"
#include "platform/backend.h"

struct SoundClip {
    const char* path;  // interned: the sound log may outlive the clip
    Mix_Chunk* chunk;  // null: the file could not be read, or there is no device
    int looping;
};

namespace {

// Lives while the device is open.
struct SoundDevice {
    int open = 0;
    int channels = 0;
    std::vector<float> volumes;  // as set, so a volume reads back exactly
};

SoundDevice device;
std::vector<SoundClip*>& clipRegistry = *new std::vector<SoundClip*>;  // kept to the end, like the others


int ChannelValid(int channel)
{
    return device.open && channel >= 0 && channel < device.channels;
}

int FreeChannel()
{
    for (int channel = 0; channel < device.channels; ++channel)
        if (!Mix_Playing(channel))
            return channel;
    return -1;
}

void SDLCALL HeadroomEffect(int, void* stream, int len, void*)
{
    SoundHeadroomApply(static_cast<int16_t*>(stream), len / 2);
}

void SDLCALL LimiterPostMix(void*, Uint8* stream, int len)
{
    SoundLimiterApply(reinterpret_cast<int16_t*>(stream), len / 2);
}

// Every channel mixes with headroom and the sum goes through the limiter, so sounds
// played together never clip.
void StartLimiter()
{
    // The mixer keeps the 16-bit samples we asked for; rate and channel count may differ.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    SoundLimiterReset(channels, rate);
    Mix_SetPostMix(LimiterPostMix, nullptr);
}

void ApplyVolume(int channel)
{
    Mix_Volume(channel, static_cast<int>(device.volumes[channel] * SoundDeviceGetMasterVolume() * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace

int SoundDeviceOpen(int channels)
{
    SoundDeviceClose();
    if (channels <= 0)
        return 0;
    // A WAV cut short is refused whole rather than played as a fragment.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SdlQuitIfUnused();
        return 0;
    }
    // The mixer marks a paused channel with SDL's tick count, which reads 0 for the first
    // millisecond after SDL starts: a pause made then would not hold. Wait that out.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    device.channels = Mix_AllocateChannels(channels);
    device.volumes.assign(device.channels, 1.0f);
    StartLimiter();
    device.open = 1;
    return 1;
}

void SoundDeviceClose()
{
    if (!device.open)
        return;
    Mix_HaltChannel(-1);
    for (SoundClip* clip : clipRegistry) {
        if (clip->chunk)
            Mix_FreeChunk(clip->chunk);
        clip->chunk = nullptr;
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SdlQuitIfUnused();
    device = SoundDevice{};
}

void SoundDeviceUpdate()
{
    // SDL_mixer mixes on the audio thread; there is nothing to pump per frame.
}

void SoundDeviceApplyVolumes()
{
    for (int channel = 0; channel < device.channels; ++channel)
        ApplyVolume(channel);
}

SoundClip* SoundClipLoad(const char* path, int looping)
{
    auto* clip = new SoundClip{SoundPathIntern(path), nullptr, looping ? 1 : 0};
    std::string bytes;
    if (device.open && path && ReadSoundFile(ResolveAssetPath(path), bytes))
        clip->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    clipRegistry.push_back(clip);
    return clip;
}

void SoundClipRelease(SoundClip* clip)
{
    if (!clip)
        return;
    // Freeing the chunk also stops the channels still playing it.
    if (clip->chunk)
        Mix_FreeChunk(clip->chunk);
    std::erase(clipRegistry, clip);
    delete clip;
}

int SoundClipPlay(SoundClip* clip, int paused)
{
    if (!clip)
        return -1;
    SoundLogPlay(clip->path);
    if (!device.open || !clip->chunk)
        return -1;
    int channel = FreeChannel();
    if (channel < 0)
        return -1;
    // Silent until paused, so a paused start never leaks a moment of sound.
    Mix_Volume(channel, 0);
    if (Mix_PlayChannel(channel, clip->chunk, clip->looping ? -1 : 0) < 0)
        return -1;
    // The mixer drops a channel's effects when its sound ends: each play adds it anew.
    Mix_RegisterEffect(channel, HeadroomEffect, nullptr, nullptr);
    if (paused)
        Mix_Pause(channel);
    device.volumes[channel] = 1.0f;
    ApplyVolume(channel);
    return channel;
}

void SoundChannelSetPaused(int channel, int paused)
{
    if (!ChannelValid(channel))
        return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

int SoundChannelGetPaused(int channel)
{
    return ChannelValid(channel) ? Mix_Paused(channel) != 0 : 0;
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
