// sound_effects.cpp -- the ten effects and the two ambience loops, each built from the synth helpers
#include <cmath>

#include "tools/sound_synth.h"

namespace {

// Builds each sound by creating a buffer of fixed length, laying glides, noise and voices into it,
// and scaling the sum to a chosen peak. The effects end in Finish, which also fades the edges; the
// two ambience loops are only scaled, because a fade would be heard as a dip at every repeat. Each
// noise source starts from a constant seed, so a sound comes out the same on every run. The table
// at the end ties the functions to their file names and tells which ones loop.
constexpr float EFFECT_PEAK = 0.8f;
constexpr float AMBIENCE_PEAK = 0.55f;
constexpr float LOOP_SECONDS = 6.0f;  // every periodic part of the ambience repeats a whole number of times

Sound Finish(Sound sound, float peak)
{
    // The amplitudes in the recipes below only set the balance between parts, since the level of
    // the sum is settled here.
    Normalize(sound, peak);
    FadeEdges(sound, 0.003f, 0.015f);
    return sound;
}

// A burst of filtered noise with a fast attack and an exponential tail.
void AddNoiseBurst(Sound& sound, float start, float length, float centre, float q, float amplitude, float decay,
                   uint32_t seed)
{
    // Each burst has its own generator, so adding or changing one leaves the noise of the others
    // as it was.
    Rng rng = {seed};
    std::vector<float> noise = WhiteNoise(SampleIndex(length), rng);
    BandPass(noise, centre, q);
    // The envelope climbs in a straight line over the first 2 ms and dies away exponentially: with
    // a decay of 0.008 it has lost about 63% after 8 ms.
    MixIn(sound, noise, start, [&](float t) { return amplitude * std::min(1.0f, t / 0.002f) * std::exp(-t / decay); });
}

Sound MakeClick()
{
    Sound s = SoundCreate(0.1f);
    AddGlide(s, 0.0f, 0.06f, 1900.0f, 1500.0f, 0.7f, 0.001f, 0.008f);
    AddNoiseBurst(s, 0.0f, 0.03f, 4000.0f, 0.8f, 1.2f, 0.004f, 0xc11cu);
    // The three short interface sounds stop at 0.6, below the 0.8 of most effects.
    return Finish(s, 0.6f);
}

Sound MakeBeep()
{
    Sound s = SoundCreate(0.14f);
    AddGlide(s, 0.0f, 0.14f, 1250.0f, 1320.0f, 0.8f, 0.004f, 0.045f);
    // A weak third harmonic. Both ends are three times those of the main tone, 3 x 1250 = 3750 and
    // 3 x 1320 = 3960, so it stays in tune throughout the glide.
    AddGlide(s, 0.0f, 0.14f, 3750.0f, 3960.0f, 0.12f, 0.004f, 0.03f);
    return Finish(s, 0.6f);
}

// Made like MakeBeep, third harmonic included, but lower and falling where the beep rises.
Sound MakeBoop()
{
    Sound s = SoundCreate(0.16f);
    AddGlide(s, 0.0f, 0.16f, 700.0f, 620.0f, 0.8f, 0.004f, 0.055f);
    AddGlide(s, 0.0f, 0.16f, 2100.0f, 1860.0f, 0.12f, 0.004f, 0.035f);
    return Finish(s, 0.6f);
}

Sound MakeHeyo()
{
    Sound s = SoundCreate(0.6f);
    const VowelShape e = {530.0f, 1850.0f, 2500.0f};
    const VowelShape ee = {320.0f, 2250.0f, 2900.0f};
    const VowelShape yod = {280.0f, 2200.0f, 2900.0f};
    const VowelShape o = {470.0f, 860.0f, 2450.0f};
    // breathy "h", then "hey" rising, then "yo" a fourth higher
    AddNoiseBurst(s, 0.0f, 0.06f, 1600.0f, 0.9f, 0.25f, 0.03f, 0x4e40u);
    AddVoice(s, 0.03f, 0.2f, 270.0f, 310.0f, e, ee, 0.5f);
    // The first voice ends at 0.23 s and this one runs from 0.24 s to 0.58 s, just inside the 0.6
    // s buffer.
    AddVoice(s, 0.24f, 0.34f, 400.0f, 370.0f, yod, o, 0.5f);
    return Finish(s, EFFECT_PEAK);
}

Sound MakeChop()
{
    Sound s = SoundCreate(0.3f);
    // The higher a tone, the shorter it lasts: 0.3, 0.2 and 0.1 s, so the bright attack is gone
    // while the low body still sounds.
    AddGlide(s, 0.0f, 0.3f, 190.0f, 120.0f, 0.9f, 0.001f, 0.06f);
    AddGlide(s, 0.0f, 0.2f, 460.0f, 380.0f, 0.5f, 0.001f, 0.035f);
    AddGlide(s, 0.0f, 0.1f, 1150.0f, 1000.0f, 0.3f, 0.001f, 0.015f);
    AddNoiseBurst(s, 0.0f, 0.06f, 1800.0f, 0.7f, 0.9f, 0.008f, 0xc40bu);
    return Finish(s, EFFECT_PEAK);
}

Sound MakeTools()
{
    // two strikes of iron on stone: inharmonic ringing partials over a short knock
    Sound s = SoundCreate(0.55f);
    const float partials[] = {1870.0f, 2990.0f, 4210.0f, 5400.0f, 7020.0f};
    const float decays[] = {0.22f, 0.16f, 0.11f, 0.07f, 0.05f};
    const float strikes[] = {0.0f, 0.17f};
    for (int k = 0; k < 2; ++k) {
        // The second strike is 3.5% higher and weaker than the first, so it does not sound like a
        // plain repeat: the 1870 Hz partial moves to about 1935 Hz.
        float bend = k == 0 ? 1.0f : 1.035f;
        float level = k == 0 ? 1.0f : 0.7f;
        // The bound must match the length of partials and decays.
        for (int i = 0; i < 5; ++i) {
            // Higher partials are weaker: the divisor grows from 1 to 2.6, which takes the first
            // strike from 0.3 down to about 0.115. The second strike ends at 0.17 + 0.36 = 0.53 s,
            // inside the buffer.
            AddGlide(s, strikes[k], 0.36f, partials[i] * bend, partials[i] * bend, 0.3f * level / (1 + i * 0.4f),
                     0.0005f, decays[i]);
        }
        // Adding k gives each strike noise of its own.
        AddNoiseBurst(s, strikes[k], 0.05f, 3000.0f, 0.6f, 0.8f * level, 0.006f, 0x7001u + k);
        AddGlide(s, strikes[k], 0.1f, 150.0f, 110.0f, 0.4f * level, 0.001f, 0.02f);
    }
    return Finish(s, EFFECT_PEAK);
}

Sound MakeUhuh()
{
    Sound s = SoundCreate(0.5f);
    const VowelShape uh = {640.0f, 1190.0f, 2390.0f};
    const VowelShape uhLow = {600.0f, 1100.0f, 2300.0f};
    AddVoice(s, 0.0f, 0.17f, 185.0f, 175.0f, uh, uh, 0.55f);
    // Starts 0.07 s after the first syllable ends, and that gap is what splits the sound in two.
    AddVoice(s, 0.24f, 0.24f, 150.0f, 128.0f, uh, uhLow, 0.55f);
    return Finish(s, EFFECT_PEAK);
}

Sound MakeRustling()
{
    Sound s = SoundCreate(0.45f);
    Rng rng = {0x2057u};
    std::vector<float> noise = WhiteNoise(SampleIndex(0.45f), rng);
    BandPass(noise, 3200.0f, 0.6f);
    HighPass(noise, 900.0f);
    // leaves crackle: many short random grains under a swelling envelope
    std::vector<float> grains(noise.size(), 0.15f);
    for (int g = 0; g < 28; ++g) {
        // 400 is also the longest grain, so at + len cannot pass the end of the buffer.
        int at = RngRange(rng, 0, static_cast<int>(grains.size()) - 400);
        int len = RngRange(rng, 120, 400);
        float level = 0.4f + RngFloat(rng);
        for (int i = 0; i < len; ++i) {
            // Half a sine wave, so a grain starts from nothing and returns to it without a step.
            // Overlapping grains add up on the base of 0.15, which keeps a faint hiss between
            // them.
            grains[at + i] += level * std::sin(3.14159265f * i / len);
        }
    }
    MixIn(s, noise, 0.0f, [&](float t) {
        // Peaks in the middle, at 0.225 s. The min stops the sine at its end, since it would turn
        // negative beyond it.
        float swell = std::sin(3.14159265f * std::min(1.0f, t / 0.45f));
        // The clamp covers a time that rounds to one sample past the end.
        return swell * grains[static_cast<size_t>(std::min<int>(SampleIndex(t), static_cast<int>(grains.size()) - 1))];
    });
    return Finish(s, 0.7f);
}

Sound MakeSplash()
{
    Sound s = SoundCreate(0.6f);
    Rng rng = {0x5b1au};
    std::vector<float> noise = WhiteNoise(SampleIndex(0.6f), rng);
    // the spray dulls as it falls back: a low-pass whose cut-off sinks over time
    float y = 0.0f;
    for (size_t i = 0; i < noise.size(); ++i) {
        float t = SampleTime(static_cast<int>(i));
        // Begins at 6200 Hz, is down to about 2720 Hz after 0.09 s and settles towards 700 Hz.
        float cutoff = 700.0f + 5500.0f * std::exp(-t / 0.09f);
        // The share of the distance to the new sample that y covers in one step. It is worked out
        // anew for every sample because the cut-off keeps moving; a smaller share means a duller
        // sound.
        float a = 1.0f - std::exp(-TAU * cutoff / SAMPLE_RATE);
        y += a * (noise[i] - y);
        noise[i] = y;
    }
    MixIn(s, noise, 0.0f, [](float t) { return std::min(1.0f, t / 0.004f) * std::exp(-t / 0.16f); });
    // Start time and pitch of each bubble. The pitch climbs by 35%, so the first goes from 700 to
    // 945 Hz, and the last one ends at 0.45 s.
    const float bubbles[][2] = {{0.09f, 700.0f}, {0.16f, 980.0f}, {0.23f, 820.0f}, {0.31f, 1150.0f}, {0.38f, 900.0f}};
    for (const auto& b : bubbles) {
        AddGlide(s, b[0], 0.07f, b[1], b[1] * 1.35f, 0.18f, 0.002f, 0.025f);
    }
    return Finish(s, EFFECT_PEAK);
}

Sound MakeDropoff()
{
    Sound s = SoundCreate(0.6f);
    AddGlide(s, 0.0f, 0.2f, 95.0f, 60.0f, 0.9f, 0.002f, 0.06f);
    AddNoiseBurst(s, 0.0f, 0.05f, 500.0f, 0.7f, 0.5f, 0.015f, 0xd20fu);
    // a bright two-note chime: delivered
    AddGlide(s, 0.06f, 0.5f, 1046.5f, 1046.5f, 0.35f, 0.003f, 0.15f);
    // The octave above each chime note, much weaker and fading sooner than the note itself.
    AddGlide(s, 0.06f, 0.5f, 2093.0f, 2093.0f, 0.08f, 0.003f, 0.08f);
    // The second note comes 0.09 s later and a fifth higher, 1568 / 1046.5 being about 1.5. It
    // ends at 0.59 s, within the buffer.
    AddGlide(s, 0.15f, 0.44f, 1568.0f, 1568.0f, 0.35f, 0.003f, 0.15f);
    AddGlide(s, 0.15f, 0.44f, 3136.0f, 3136.0f, 0.08f, 0.003f, 0.08f);
    return Finish(s, EFFECT_PEAK);
}

// Low wind for a loop: noise folded onto itself, then swelling with periods that divide the loop.
std::vector<float> LoopedWind(float cutoff, uint32_t seed)
{
    int loop = SampleIndex(LOOP_SECONDS);
    // Half a second of extra noise, which FoldLoop uses up to join the end of the loop to its
    // start.
    int crossfade = SampleIndex(0.5f);
    Rng rng = {seed};
    std::vector<float> wind = WhiteNoise(loop + crossfade, rng);
    // Filtering has to come before the fold: a filter carries its state from sample to sample, and
    // run over a finished loop it would make the two ends differ again. Two passes cut the highs
    // more steeply than one.
    LowPass(wind, cutoff);
    LowPass(wind, cutoff);
    FoldLoop(wind, loop, crossfade);
    for (size_t i = 0; i < wind.size(); ++i) {
        float t = SampleTime(static_cast<int>(i));
        // The swells last 6 s and 2 s, so they fit the loop once and three times and meet at the
        // seam. The factor stays between 0.3 and 1.0.
        wind[i] *= 0.65f + 0.25f * std::sin(TAU * t / LOOP_SECONDS) + 0.1f * std::sin(TAU * t / 2.0f + 1.0f);
    }
    return wind;
}

// Writes straight into the samples without a bounds check, so the caller must leave room for the
// last chirp, which ends at start + (chirps - 1) * 0.11 + 0.075. The latest call, at 5.0 s with
// two chirps, ends at 5.185 s of the 6.
void AddBirdCall(Sound& s, float start, int chirps, float high, float low)
{
    for (int i = 0; i < chirps; ++i) {
        float t0 = start + i * 0.11f;
        int first = SampleIndex(t0), count = SampleIndex(0.075f);
        double phase = 0.0;
        for (int n = 0; n < count; ++n) {
            float u = static_cast<float>(n) / count;
            // Slides from high to low with a quick waver of 180 Hz either way. The names do not
            // bind: with 3300 and 3900 the call rises.
            float freq = high + (low - high) * u + 180.0f * std::sin(TAU * 38.0f * SampleTime(n));
            // The phase is summed step by step because the frequency keeps changing; multiplying
            // the current frequency by the time would make the wave jump.
            phase += freq / SAMPLE_RATE;
            float window = std::sin(3.14159265f * u);
            s.samples[first + n] += 0.22f * window * window * std::sin(static_cast<float>(TAU * (phase - std::floor(phase))));
        }
    }
}

Sound MakeDayAmbience()
{
    Sound s = SoundCreate(LOOP_SECONDS);
    std::vector<float> wind = LoopedWind(320.0f, 0xda11u);
    MixIn(s, wind, 0.0f, [](float) { return 2.2f; });
    // birds well inside the loop, so none is cut by the seam
    AddBirdCall(s, 0.6f, 3, 4200.0f, 3100.0f);
    AddBirdCall(s, 2.1f, 2, 3300.0f, 3900.0f);
    AddBirdCall(s, 3.5f, 4, 4600.0f, 3600.0f);
    AddBirdCall(s, 5.0f, 2, 3800.0f, 2900.0f);
    Normalize(s, AMBIENCE_PEAK);
    return s;
}

// One cricket: a carrier pulsed in short chirps; carrier and chirp period both repeat exactly in the loop.
void AddCricket(Sound& s, float carrier, float period, int pulses, float offset, float level)
{
    // A pulse sounds for 20 ms and is followed by 12 ms of silence.
    const float pulseSpacing = 0.032f, pulseLength = 0.02f;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        float t = SampleTime(static_cast<int>(i));
        // Time since the current chirp began. Adding the loop length keeps the value positive when
        // t is below the offset, and shifts nothing as long as the period divides the loop.
        float inChirp = std::fmod(t + LOOP_SECONDS - offset, period);
        int pulse = static_cast<int>(inChirp / pulseSpacing);
        float inPulse = inChirp - pulse * pulseSpacing;
        // Skips the gaps between pulses and the rest of the period after the last one: with three
        // pulses a chirp is over after 2 x 0.032 + 0.02 = 0.084 s.
        if (pulse >= pulses || inPulse >= pulseLength) {
            continue;
        }
        float window = std::sin(3.14159265f * inPulse / pulseLength);
        // Taken from the sample index in double, so no rounding error builds up over the loop. The
        // carrier must make a whole number of cycles in it: 4400 Hz makes 26400 in 6 s.
        double phase = static_cast<double>(carrier) * i / SAMPLE_RATE;
        s.samples[i] += level * window * window * static_cast<float>(std::sin(TAU * (phase - std::floor(phase))));
    }
}

Sound MakeNightAmbience()
{
    Sound s = SoundCreate(LOOP_SECONDS);
    std::vector<float> wind = LoopedWind(240.0f, 0x4197u);
    MixIn(s, wind, 0.0f, [](float) { return 1.4f; });
    // The periods fit the loop 12, 8 and 10 times, and a new cricket needs one that divides it as
    // well. Together the three repeat their pattern every 3 s.
    AddCricket(s, 4400.0f, 0.5f, 3, 0.0f, 0.2f);
    AddCricket(s, 4000.0f, 0.75f, 4, 0.21f, 0.14f);
    AddCricket(s, 4800.0f, 0.6f, 3, 0.37f, 0.08f);
    Normalize(s, AMBIENCE_PEAK);
    return s;
}

}  // namespace

// The last field goes to WriteWav as the loop flag, set for the two ambiences only.
const SoundAsset soundAssets[] = {
    {"Sound/click.wav", MakeClick, 0},
    {"Sound/Beep.wav", MakeBeep, 0},
    {"Sound/Boop.wav", MakeBoop, 0},
    {"Sound/heyo.wav", MakeHeyo, 0},
    {"Sound/Chop.wav", MakeChop, 0},
    {"Sound/Tools.wav", MakeTools, 0},
    {"Sound/uhuh.wav", MakeUhuh, 0},
    {"Sound/Rustling.wav", MakeRustling, 0},
    {"Sound/splash.wav", MakeSplash, 0},
    {"Sound/dropoff.wav", MakeDropoff, 0},
    {"Sound/backgroundnoise.wav", MakeDayAmbience, 1},
    {"Sound/nightsound.wav", MakeNightAmbience, 1},
};
// Counted here, where the length of the array is known, so a new row needs no other change.
const int soundAssetCount = static_cast<int>(sizeof(soundAssets) / sizeof(soundAssets[0]));
