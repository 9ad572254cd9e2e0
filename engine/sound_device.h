// sound_device.h -- our small mixer layer: loaded sounds, fire-and-forget effects, looping channels
#pragma once

struct SoundClip;  // opaque; never null from SoundClipLoad, silent when the file could not be read

// Opens the audio device with that many mixing channels. 0: no device; every call
// below then stays a quiet no-op and the game runs silent.
int SoundDeviceOpen(int channels);
void SoundDeviceClose();
void SoundDeviceUpdate();
// Scales every channel: 0 silent .. 1 full. Kept for the process, across device opens.
void SoundDeviceSetMasterVolume(float volume);
float SoundDeviceGetMasterVolume();

// looping 0: a short effect decoded whole; 1: an ambience that loops for ever.
SoundClip* SoundClipLoad(const char* path, int looping);
void SoundClipRelease(SoundClip* clip);

// Plays the clip on a free channel. Returns the channel, or -1 when nothing plays.
int SoundClipPlay(SoundClip* clip, int paused);

void SoundChannelSetPaused(int channel, int paused);
int SoundChannelGetPaused(int channel);
void SoundChannelSetVolume(int channel, float volume);  // 0 silent .. 1 full
float SoundChannelGetVolume(int channel);
