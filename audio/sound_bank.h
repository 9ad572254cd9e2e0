// sound_bank.h -- the game's sounds: ten effects and the day and night ambience
#pragma once

enum SoundId {
    SND_CLICK,
    SND_BEEP,
    SND_BOOP,
    SND_HEYO,
    SND_CHOP,
    SND_TOOLS,
    SND_UHUH,
    SND_RUSTLING,
    SND_SPLASH,
    SND_DROPOFF,
    SND_DAY_AMBIENCE,
    SND_NIGHT_AMBIENCE,
    SND_COUNT,
};

// What the ambience channels play this frame; the level decides which.
enum Ambience { AMBIENCE_NONE, AMBIENCE_DAY, AMBIENCE_NIGHT };

extern int dayChannel;
extern int nightChannel;
extern int nightFadeState;
extern float nightFadeVolume;

void SoundInit();
void SoundFree();
void SoundUpdate(Ambience ambience);
void PlaySoundEffect(int id);
