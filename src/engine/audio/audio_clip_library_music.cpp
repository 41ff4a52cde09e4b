// The stings and music loops of the clip library: short chord progressions with arpeggios over a pad and a
// bass line. Stereo. Loops are a whole number of bars and wrap their tails around, so they repeat seamlessly.
#include <array>

#include "engine/audio/clip_synthesis_internal.h"

namespace engine::synth {

namespace {

using Chord = std::array<int, 3>;  // midi notes, low to high

struct Song {
    double bpm;
    int beatsPerChord;
    std::vector<Chord> chords;
    std::vector<int> bassRoots;  // one per chord
};

double Beat(const Song& song) {
    return 60.0 / song.bpm;
}
double Length(const Song& song) {
    return Beat(song) * song.beatsPerChord * static_cast<double>(song.chords.size());
}

void AddPad(std::vector<Note>& notes, const Song& song, float velocity, int octave) {
    const double span = Beat(song) * song.beatsPerChord;
    for (size_t c = 0; c < song.chords.size(); ++c) {
        for (size_t k = 0; k < 3; ++k) {
            notes.push_back({c * span, span * 0.92, static_cast<double>(song.chords[c][k] + 12 * octave),
                             velocity, -0.35f + 0.35f * static_cast<float>(k), Instrument::Pad});
        }
    }
}

void AddBass(std::vector<Note>& notes, const Song& song, int hitsPerChord, float velocity) {
    const double span = Beat(song) * song.beatsPerChord;
    const double step = span / hitsPerChord;
    for (size_t c = 0; c < song.chords.size(); ++c) {
        for (int h = 0; h < hitsPerChord; ++h) {
            notes.push_back({c * span + h * step, step * 0.85, static_cast<double>(song.bassRoots[c]),
                             velocity, 0.0f, Instrument::Bass});
        }
    }
}

// `pattern` indexes the chord's notes, 3 and up meaning the same an octave higher.
void AddArpeggio(std::vector<Note>& notes, const Song& song, double stepBeats,
                 const std::vector<int>& pattern, int octave, float velocity) {
    const double span = Beat(song) * song.beatsPerChord;
    const double step = Beat(song) * stepBeats;
    const int steps = static_cast<int>(std::lround(span / step));
    for (size_t c = 0; c < song.chords.size(); ++c) {
        for (int s = 0; s < steps; ++s) {
            const int index = pattern[s % pattern.size()];
            const int midi = song.chords[c][index % 3] + 12 * (octave + index / 3);
            // Accents on the beat; a gentle sway across the stereo field.
            const float accent = s % static_cast<int>(std::lround(1.0 / stepBeats)) == 0 ? 1.0f : 0.75f;
            notes.push_back({c * span + s * step, step * 0.8, static_cast<double>(midi), velocity * accent,
                             s % 2 == 0 ? -0.4f : 0.4f, Instrument::Pluck});
        }
    }
}

void AddDrums(std::vector<Note>& notes, const Song& song) {
    const int beats = song.beatsPerChord * static_cast<int>(song.chords.size());
    const double beat = Beat(song);
    for (int b = 0; b < beats; ++b) {
        const Instrument hit = b % 2 == 0 ? Instrument::Kick : Instrument::Snare;
        notes.push_back({b * beat, 0.1, 0.0, hit == Instrument::Kick ? 0.9f : 0.45f, 0.0f, hit});
        notes.push_back({b * beat, 0.05, 0.0, 0.12f, 0.3f, Instrument::Hat});
        notes.push_back({(b + 0.5) * beat, 0.05, 0.0, 0.2f, 0.3f, Instrument::Hat});
    }
}

AudioClip RenderLoop(std::string_view name, const Song& song, const std::vector<Note>& notes, float peak) {
    Noise noise = Noise::For(name);
    std::vector<float> samples = RenderNotes(notes, Length(song), true, noise);
    Normalize(samples, peak);
    return MakeClip(name, 2, std::move(samples));
}

}  // namespace

// ---- stings --------------------------------------------------------------------------------------------

AudioClip MakeMissionAccomplished() {
    // A rising C major arpeggio landing on a full chord with bells.
    std::vector<Note> notes;
    const std::array<int, 4> rise = {72, 76, 79, 84};
    for (size_t k = 0; k < rise.size(); ++k) {
        notes.push_back(
            {0.11 * k, 0.3, static_cast<double>(rise[k]), 0.8f, -0.3f + 0.2f * k, Instrument::Pluck});
    }
    for (int midi : {60, 64, 67, 72})
        notes.push_back({0.45, 1.6, static_cast<double>(midi), 0.3f, 0.0f, Instrument::Pad});
    notes.push_back({0.45, 1.2, 84.0, 0.5f, 0.2f, Instrument::Bell});
    notes.push_back({0.45, 1.2, 79.0, 0.4f, -0.2f, Instrument::Bell});
    notes.push_back({0.45, 1.5, 48.0, 0.6f, 0.0f, Instrument::Bass});
    Noise noise = Noise::For("mission_accomplished");
    std::vector<float> samples = RenderNotes(notes, 3.0, false, noise);
    Normalize(samples, 0.8f);
    return MakeClip("mission_accomplished", 2, std::move(samples));
}

AudioClip MakeMissionFailed() {
    // Falling G, E flat, C, then a low C minor chord that fades out.
    std::vector<Note> notes;
    const std::array<int, 3> fall = {67, 63, 60};
    for (size_t k = 0; k < fall.size(); ++k) {
        notes.push_back(
            {0.25 * k, 0.3, static_cast<double>(fall[k]), 0.8f, 0.2f - 0.2f * k, Instrument::Pluck});
    }
    for (int midi : {48, 51, 55})
        notes.push_back({0.8, 1.6, static_cast<double>(midi), 0.35f, 0.0f, Instrument::Pad});
    notes.push_back({0.8, 1.6, 36.0, 0.7f, 0.0f, Instrument::Bass});
    Noise noise = Noise::For("mission_failed");
    std::vector<float> samples = RenderNotes(notes, 3.2, false, noise);
    Normalize(samples, 0.75f);
    return MakeClip("mission_failed", 2, std::move(samples));
}

// ---- music loops ---------------------------------------------------------------------------------------

AudioClip MakeMusicMenu() {
    // Calm: A minor, F, C, G at 100 beats a minute, eighth-note arpeggios over a pad.
    const Song song{100.0, 4, {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}, {45, 41, 48, 43}};
    std::vector<Note> notes;
    AddPad(notes, song, 0.16f, 0);
    AddBass(notes, song, 2, 0.45f);
    AddArpeggio(notes, song, 0.5, {0, 1, 2, 3, 2, 1, 0, 1}, 1, 0.3f);
    return RenderLoop("music_menu", song, notes, 0.7f);
}

AudioClip MakeMusicPlay() {
    // Driving: D minor, D minor, B flat, C at 125 beats a minute with drums and a running bass.
    const Song song{125.0, 4, {{50, 53, 57}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55}}, {38, 38, 34, 36}};
    std::vector<Note> notes;
    AddPad(notes, song, 0.08f, 0);
    AddBass(notes, song, 8, 0.45f);
    AddArpeggio(notes, song, 0.25, {0, 1, 2, 3, 2, 1, 3, 4}, 1, 0.17f);
    AddDrums(notes, song);
    return RenderLoop("music_play", song, notes, 0.7f);
}

AudioClip MakeMusicClear() {
    // Bright: C, G, A minor, F at 116 beats a minute, bells on each new chord.
    const Song song{116.0, 4, {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}, {48, 43, 45, 41}};
    std::vector<Note> notes;
    AddPad(notes, song, 0.14f, 0);
    AddBass(notes, song, 2, 0.4f);
    AddArpeggio(notes, song, 0.5, {0, 1, 2, 3, 4, 5, 4, 3}, 1, 0.26f);
    const double span = Beat(song) * song.beatsPerChord;
    for (size_t c = 0; c < song.chords.size(); ++c) {
        notes.push_back(
            {c * span, 1.2, static_cast<double>(song.chords[c][2] + 12), 0.25f, 0.25f, Instrument::Bell});
    }
    return RenderLoop("music_clear", song, notes, 0.7f);
}

AudioClip MakeMusicGameOver() {
    // Slow and low: A minor, D minor, E, A minor, two beats each at 70 beats a minute.
    const Song song{70.0, 2, {{57, 60, 64}, {50, 53, 57}, {52, 56, 59}, {57, 60, 64}}, {33, 38, 40, 33}};
    std::vector<Note> notes;
    AddPad(notes, song, 0.2f, -1);
    AddBass(notes, song, 1, 0.4f);
    AddArpeggio(notes, song, 1.0, {2, 1}, 0, 0.22f);
    return RenderLoop("music_gameover", song, notes, 0.7f);
}

}  // namespace engine::synth
