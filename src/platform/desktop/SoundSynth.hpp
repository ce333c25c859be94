#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioSource;

// The game's sounds, mixed on SDL's audio device: background music, coins,
// the launch rumble, the achievement fanfare, and a click for anything else.
// They are WAV files shipped in assets/sounds/ (assets/sound.json names them),
// made by the synthesiser below (scripts/make-sounds writes them again); a
// file that is missing or unreadable is logged and its tone made at start.
// Installs itself as the AudioSource play and stop hooks, so the sources of
// the scenes (and the sound setting that switches them) are heard. While the
// window does not have the focus everything plays softer. Without an audio
// device it stays silent and says so once in the log.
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
    static const std::vector<std::string>& toneNames();

    // 16-bit mono WAV files at sampleRate. write: "" or what went wrong; read:
    // the samples converted to mono floats at sampleRate (any format SDL reads),
    // empty with `error` set when the file cannot be read.
    static std::string writeWav(const std::string& path, const std::vector<float>& samples);
    static std::vector<float> readWav(const std::string& path, std::string& error);

    // Softer while the window does not have the focus (assets/sound.json).
    void setFocused(bool focused);
    // Mixes the next frames of every voice into out (what the device plays; for tests).
    void mixInto(float* out, int frames);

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
    float master_ = 1;           // guarded by the device lock
    float focusLostVolume_ = 0.2f;
};
