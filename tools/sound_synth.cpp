// sound_synth.cpp -- oscillators, filters, loop folding and the WAV writer of the asset generator
#include "tools/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// Gain of a harmonic at freq under a formant peak at centre.
float FormantGain(float freq, float centre, float width)
{
    float d = (freq - centre) / width;
    return std::exp(-d * d);
}

}  // namespace

Sound SoundCreate(float seconds)
{
    Sound sound;
    sound.samples.assign(static_cast<size_t>(SampleIndex(seconds)), 0.0f);
    return sound;
}

int SampleIndex(float seconds)
{
    return static_cast<int>(std::lround(seconds * SAMPLE_RATE));
}

float SampleTime(int index)
{
    return static_cast<float>(index) / SAMPLE_RATE;
}

void AddGlide(Sound& sound, float start, float length, float f0, float f1, float amplitude, float attack,
              float decay)
{
    int first = SampleIndex(start);
    int count = SampleIndex(length);
    double phase = 0.0;
    for (int i = 0; i < count && first + i < static_cast<int>(sound.samples.size()); ++i) {
        float t = SampleTime(i);
        float freq = f0 + (f1 - f0) * (t / length);
        phase += freq / SAMPLE_RATE;
        float env = std::min(1.0f, t / attack) * std::exp(-t / decay);
        sound.samples[first + i] += amplitude * env * std::sin(static_cast<float>(TAU * (phase - std::floor(phase))));
    }
}

void AddVoice(Sound& sound, float start, float length, float pitch0, float pitch1, VowelShape from,
              VowelShape to, float amplitude)
{
    int first = SampleIndex(start);
    int count = SampleIndex(length);
    double phase = 0.0;
    for (int i = 0; i < count && first + i < static_cast<int>(sound.samples.size()); ++i) {
        float t = SampleTime(i) / length;
        // a smooth step through the vowel change, and a little vibrato for life
        float s = t * t * (3.0f - 2.0f * t);
        float pitch = (pitch0 + (pitch1 - pitch0) * t) * (1.0f + 0.012f * std::sin(TAU * 5.5f * SampleTime(i)));
        VowelShape v = {from.f1 + (to.f1 - from.f1) * s, from.f2 + (to.f2 - from.f2) * s,
                        from.f3 + (to.f3 - from.f3) * s};
        phase += pitch / SAMPLE_RATE;
        float p = static_cast<float>(TAU * (phase - std::floor(phase)));
        float value = 0.0f;
        for (int k = 1; k * pitch < SAMPLE_RATE * 0.45f; ++k) {
            float f = k * pitch;
            float gain = FormantGain(f, v.f1, 130.0f) + 0.6f * FormantGain(f, v.f2, 180.0f) +
                         0.25f * FormantGain(f, v.f3, 240.0f);
            value += gain / std::sqrt(static_cast<float>(k)) * std::sin(p * k);
        }
        float env = std::min(1.0f, t * length / 0.025f) * std::min(1.0f, (1.0f - t) * length / 0.06f);
        sound.samples[first + i] += amplitude * env * value;
    }
}

std::vector<float> WhiteNoise(int count, Rng& rng)
{
    std::vector<float> noise(static_cast<size_t>(count));
    for (float& v : noise) {
        v = RngSigned(rng);
    }
    return noise;
}

void LowPass(std::vector<float>& samples, float cutoff)
{
    float a = 1.0f - std::exp(-TAU * cutoff / SAMPLE_RATE);
    float y = 0.0f;
    for (float& v : samples) {
        y += a * (v - y);
        v = y;
    }
}

void HighPass(std::vector<float>& samples, float cutoff)
{
    float a = 1.0f - std::exp(-TAU * cutoff / SAMPLE_RATE);
    float low = 0.0f;
    for (float& v : samples) {
        low += a * (v - low);
        v -= low;
    }
}

void BandPass(std::vector<float>& samples, float centre, float q)
{
    // RBJ band-pass with 0 dB peak gain
    float w = TAU * centre / SAMPLE_RATE;
    float alpha = std::sin(w) / (2.0f * q);
    float a0 = 1.0f + alpha;
    float b0 = alpha / a0, b2 = -alpha / a0;
    float a1 = -2.0f * std::cos(w) / a0, a2 = (1.0f - alpha) / a0;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    for (float& v : samples) {
        float y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
}

void FoldLoop(std::vector<float>& stream, int loop, int crossfade)
{
    for (int i = 0; i < crossfade; ++i) {
        float t = static_cast<float>(i) / crossfade;
        // equal-power weights: the two halves are unrelated noise
        stream[i] = stream[i] * std::sin(t * TAU * 0.25f) + stream[loop + i] * std::cos(t * TAU * 0.25f);
    }
    stream.resize(static_cast<size_t>(loop));
}

void Normalize(Sound& sound, float peak)
{
    float top = 0.0f;
    for (float v : sound.samples) {
        top = std::max(top, std::fabs(v));
    }
    if (top > 0.0f) {
        for (float& v : sound.samples) {
            v *= peak / top;
        }
    }
}

void FadeEdges(Sound& sound, float fadeIn, float fadeOut)
{
    int n = static_cast<int>(sound.samples.size());
    int in = std::min(n, SampleIndex(fadeIn));
    int out = std::min(n, SampleIndex(fadeOut));
    for (int i = 0; i < in; ++i) {
        sound.samples[i] *= static_cast<float>(i) / in;
    }
    for (int i = 0; i < out; ++i) {
        sound.samples[n - 1 - i] *= static_cast<float>(i) / out;
    }
}

namespace {

constexpr int FILE_RATE = 2 * SAMPLE_RATE;

// Twice the samples: every other one as it was, each one between halfway from its
// neighbours, so no peak rises above the sound's own. A loop's last one leads back to
// its start; anything else ends in silence.
std::vector<float> Doubled(const std::vector<float>& in, int loops)
{
    size_t n = in.size();
    std::vector<float> out(2 * n);
    for (size_t i = 0; i < n; ++i) {
        float next = i + 1 < n ? in[i + 1] : (loops ? in[0] : 0.0f);
        out[2 * i] = in[i];
        out[2 * i + 1] = 0.5f * (in[i] + next);
    }
    return out;
}

}  // namespace

bool WriteWav(const Sound& sound, const std::string& path, int loops)
{
    std::vector<float> samples = Doubled(sound.samples, loops);
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, 1, 2);  // mono
    PutLittle(out, FILE_RATE, 4);
    PutLittle(out, FILE_RATE * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    for (float v : samples) {
        long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        PutLittle(out, static_cast<uint32_t>(static_cast<int16_t>(s)) & 0xffffu, 2);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok;
}
