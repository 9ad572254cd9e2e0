// sound_synth.h -- the asset generator's sound buffers, synthesis helpers and WAV writer
#pragma once

#include <string>
#include <vector>

#include "tools/art_canvas.h"

constexpr int SAMPLE_RATE = 22050;
constexpr float TAU = 6.28318531f;

// Mono samples, -1 to 1, at SAMPLE_RATE.
struct Sound {
    std::vector<float> samples;
};

Sound SoundCreate(float seconds);
int SampleIndex(float seconds);
float SampleTime(int index);

// A sine whose frequency glides linearly from f0 to f1, shaped by a quick attack and an
// exponential decay with time constant decay seconds, mixed in from start for length seconds.
void AddGlide(Sound& sound, float start, float length, float f0, float f1, float amplitude, float attack,
              float decay);

// Additive voice: harmonics of a glottal-like source weighted by three formant peaks.
struct VowelShape {
    float f1, f2, f3;
};
void AddVoice(Sound& sound, float start, float length, float pitch0, float pitch1, VowelShape from,
              VowelShape to, float amplitude);

std::vector<float> WhiteNoise(int count, Rng& rng);
void LowPass(std::vector<float>& samples, float cutoff);   // one pole
void HighPass(std::vector<float>& samples, float cutoff);  // one pole
void BandPass(std::vector<float>& samples, float centre, float q);  // two-pole resonator

// Mixes source into sound from start, each sample scaled by gain(t) with t seconds into source.
template <typename Gain>
void MixIn(Sound& sound, const std::vector<float>& source, float start, Gain gain)
{
    int offset = SampleIndex(start);
    for (size_t i = 0; i < source.size() && offset + i < sound.samples.size(); ++i) {
        sound.samples[offset + i] += source[i] * gain(SampleTime(static_cast<int>(i)));
    }
}

// Folds the crossfade tail of a stream onto its head: stream holds loop + crossfade samples and
// comes back as loop samples whose end runs straight into their start.
void FoldLoop(std::vector<float>& stream, int loop, int crossfade);

void Normalize(Sound& sound, float peak);
void FadeEdges(Sound& sound, float fadeIn, float fadeOut);

// 16-bit PCM, mono.
// Written at twice SAMPLE_RATE, the rate the game's mixer plays at, so the game loads
// each sound without converting it.
bool WriteWav(const Sound& sound, const std::string& path, int loops);

// sound_effects.cpp: the twelve sounds of the game, by file name.
struct SoundAsset {
    const char* path;  // under the assets folder
    Sound (*make)();
    int loops;         // played round and round: its end runs on into its start
};
extern const SoundAsset soundAssets[];
extern const int soundAssetCount;
