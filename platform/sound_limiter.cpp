// sound_limiter.cpp -- headroom for each channel and a look-ahead limiter on their sum
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend.h"

namespace {

// Each channel is mixed at a quarter of its level, so the 16-bit sum of up to four
// full-scale sounds cannot overflow; the limiter puts the level back.
constexpr int HEADROOM_SHIFT = 2;
constexpr float HEADROOM = 1 << HEADROOM_SHIFT;
// About 1 dB below full scale: the loudest a sum may come out.
constexpr float CEILING = 0.89f;
// Frames of delay: the gain ramps down over them ahead of a peak instead of cutting it.
constexpr int LOOKAHEAD = 64;
constexpr float RELEASE_SECONDS = 0.08f;

// Lives while the device is open; touched only by the audio thread once reset.
struct Limiter {
    int channels = 2;
    float release = 0.0f;          // share of the way back to full gain per frame
    float gain = 1.0f;
    int next = 0;                  // ring slot of the oldest frame, the next one out
    std::vector<float> delayed;    // LOOKAHEAD frames, interleaved
    std::vector<float> allowed;    // per frame: the gain that keeps it under the ceiling
};

Limiter limiter;

float AllowedGain(const float* frame)
{
    float peak = 0.0f;
    for (int c = 0; c < limiter.channels; ++c)
        peak = std::max(peak, std::fabs(frame[c]));
    return peak > CEILING ? CEILING / peak : 1.0f;
}

// The gain for the oldest frame: a straight ramp down to every louder frame's
// allowance by the time that frame goes out, and a slow rise back afterwards.
float NextGain()
{
    float gain = limiter.gain + (1.0f - limiter.gain) * limiter.release;
    for (int ahead = 0; ahead < LOOKAHEAD; ++ahead) {
        float allowed = limiter.allowed[(limiter.next + ahead) % LOOKAHEAD];
        gain = std::min(gain, allowed + (1.0f - allowed) * ahead / LOOKAHEAD);
    }
    return gain;
}

int16_t ToSample(float value)
{
    return static_cast<int16_t>(std::lround(std::clamp(value * 32768.0f, -32768.0f, 32767.0f)));
}

}  // namespace

void SoundLimiterReset(int channels, int rate)
{
    limiter = Limiter{};
    limiter.channels = std::max(1, channels);
    limiter.release = 1.0f - std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(rate)));
    limiter.delayed.assign(static_cast<size_t>(LOOKAHEAD * limiter.channels), 0.0f);
    limiter.allowed.assign(LOOKAHEAD, 1.0f);
}

void SoundHeadroomApply(int16_t* samples, int count)
{
    // Rounded alike both sides of zero: a lone sound comes back out as it went in.
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>((samples[i] + (1 << HEADROOM_SHIFT) / 2) >> HEADROOM_SHIFT);
}

void SoundLimiterApply(int16_t* samples, int count)
{
    const int channels = limiter.channels;
    for (int at = 0; at + channels <= count; at += channels) {
        limiter.gain = NextGain();
        float* slot = &limiter.delayed[static_cast<size_t>(limiter.next * channels)];
        for (int c = 0; c < channels; ++c) {
            float in = static_cast<float>(samples[at + c]) * HEADROOM / 32768.0f;
            samples[at + c] = ToSample(slot[c] * limiter.gain);
            slot[c] = in;
        }
        limiter.allowed[limiter.next] = AllowedGain(slot);
        limiter.next = (limiter.next + 1) % LOOKAHEAD;
    }
}
