#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioSource;

// The game's sounds as short tones made at start (no sound files): background
// music, coins, the launch rumble, the achievement fanfare, and a click for
// anything else. Installs itself as the AudioSource play and stop hooks, so
// the sources of the scenes (and the sound setting that switches them) are
// heard. Without an audio device it stays silent and says so once in the log.
class SoundSynth {
public:
    static constexpr int sampleRate = 44100;

    // Opens the default audio device (SDL_INIT_AUDIO is started if needed).
    SoundSynth();
    ~SoundSynth();
    SoundSynth(const SoundSynth&) = delete;
    SoundSynth& operator=(const SoundSynth&) = delete;

    bool isOpen() const { return device_ != 0; }

    // Which tone a clip name gets: "music", "coins", "launch", "achievement" or "click".
    static std::string toneFor(std::string_view clip);
    // The samples of a tone (mono, -1..1, at sampleRate).
    static std::vector<float> synthesise(const std::string& tone);

    void play(const AudioSource& source);
    // Stops a looping source; one-shots always ring out.
    void stop(const AudioSource& source);
    int voiceCount() const;

private:
    struct Voice {
        const void* source;  // identity only, never dereferenced
        const std::vector<float>* samples;
        size_t position = 0;
        float volume = 1;
        bool loop = false;
    };

    static void callback(void* self, Uint8* stream, int length);
    void mix(float* out, int frames);
    const std::vector<float>& samplesOf(const std::string& tone);

    SDL_AudioDeviceID device_ = 0;
    bool startedAudio_ = false;
    std::vector<std::pair<std::string, std::unique_ptr<std::vector<float>>>> tones_;
    std::vector<Voice> voices_;  // guarded by the device lock
};
