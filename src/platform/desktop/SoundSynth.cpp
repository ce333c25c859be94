/*
 * Holds one buffer of samples per tone name and mixes the playing voices from those buffers for
 * the audio device. The constructor opens the device paused, fills tones_, installs the
 * AudioSource hooks and then starts playback. From there the hooks add and remove voices, while
 * SDL's audio thread calls callback(), which advances them in mix(). Voices point into tones_, so
 * the buffers must stay in place until the device is closed. voices_ is shared by both threads and
 * relies on the device lock, which SDL itself holds around the callback.
 */
#include "platform/desktop/SoundSynth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Log.hpp"

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Equal temperament: twelve semitones double the frequency, so 0 gives 440 Hz, 12 gives 880 Hz and
// -12 gives 220 Hz.
float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// A plucked, slightly bell-like tone with a quick attack and an exponential tail.
void addTone(std::vector<float>& out, float startSec, float freq, float seconds, float gain, float decay = 6) {
    const int rate = SoundSynth::sampleRate;
    const size_t start = static_cast<size_t>(startSec * static_cast<float>(rate));
    const size_t length = static_cast<size_t>(seconds * static_cast<float>(rate));
    // Grows the buffer but never shrinks it, and samples are added to what is there, so tones may
    // overlap and come in any order.
    if (out.size() < start + length) out.resize(start + length, 0);
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Three factors: an attack that is complete after 1/200 s, the exponential tail, and a
        // straight fade over the last 1/60 s. Without the first and last the tone would start or
        // stop with an audible click.
        const float env = std::min(1.0f, t * 200) * std::exp(-decay * t) * std::min(1.0f, (seconds - t) * 60);
        const float v = std::sin(kTwoPi * freq * t) + 0.35f * std::sin(kTwoPi * freq * 2 * t) +
                        0.12f * std::sin(kTwoPi * freq * 3 * t);
        // The three partials add up to at most 1 + 0.35 + 0.12 = 1.47, so dividing by 1.5 keeps
        // one tone within its gain.
        out[start + i] += gain * env * v / 1.5f;
    }
}

}  // namespace

std::string SoundSynth::toneFor(std::string_view clip) {
    std::string c(clip);
    // The character is taken as unsigned because std::tolower is undefined for the negative values
    // that bytes above 127 can have.
    std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    auto has = [&](const char* w) { return c.find(w) != std::string::npos; };
    // The first group that matches wins, so the order of these tests counts: "level_music" is
    // music although it also contains "level".
    if (has("bgm") || has("music") || has("theme") || has("background")) return "music";
    if (has("coin") || has("cash") || has("money")) return "coins";
    if (has("launch") || has("rocket") || has("engine") || has("rumble")) return "launch";
    if (has("achiev") || has("level") || has("fanfare") || has("win") || has("success")) return "achievement";
    return "click";
}

std::vector<float> SoundSynth::synthesise(const std::string& tone) {
    std::vector<float> out;
    if (tone == "music") {
        // Eight bars of a calm arpeggio over a soft bass, looped.
        const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}};
        // Eight beats of 0.3 s make a bar of 2.4 s, and the four chords are played twice.
        const float beat = 0.3f;
        for (int bar = 0; bar < 8; ++bar) {
            const int* ch = chords[bar % 4];
            const float t0 = static_cast<float>(bar) * beat * 8;
            // The bass is the chord's first note two octaves down (-9 becomes -33), with a slow
            // decay that carries it through the bar.
            addTone(out, t0, note(ch[0] - 24), beat * 8, 0.16f, 0.8f);
            for (int i = 0; i < 8; ++i) {
                // Picks chord notes 0, 1, 2, 1, then the same figure an octave higher in the
                // second half of the bar.
                const int pick = (i % 4 == 3) ? 1 : i % 4;
                addTone(out, t0 + static_cast<float>(i) * beat, note(ch[pick] + (i >= 4 ? 12 : 0)), beat * 1.8f, 0.09f, 4);
            }
        }
        // The last note starts at beat 63 and would ring until 64.8. Cutting at 64 beats (19.2 s)
        // keeps the loop in time.
        out.resize(static_cast<size_t>(beat * 64 * sampleRate), 0);
    } else if (tone == "coins") {
        addTone(out, 0, note(14), 0.12f, 0.35f, 20);
        addTone(out, 0.07f, note(19), 0.35f, 0.35f, 9);
    } else if (tone == "launch") {
        // A falling rumble of filtered noise with a low hum.
        const size_t n = static_cast<size_t>(1.6f * sampleRate);
        out.assign(n, 0);
        // The fixed seed makes the rumble come out the same at each call.
        uint32_t r = 12345;
        float lp = 0;
        for (size_t i = 0; i < n; ++i) {
            r = r * 1664525u + 1013904223u;
            // The shift leaves 23 bits, 0 to 8388607, which the division and subtraction map to -1
            // up to just under 1.
            const float noise = static_cast<float>(r >> 9) / 4194304.0f - 1;
            // A one-pole low-pass: the output moves 6% of the way to each new noise value, which
            // takes out the hiss.
            lp += (noise - lp) * 0.06f;
            const float t = static_cast<float>(i) / sampleRate;
            const float env = std::min(1.0f, t * 8) * std::exp(-1.6f * t);
            // The phase is 70t - 20t², so the hum's pitch falls as 70 - 40t: from 70 Hz at the
            // start to 6 Hz after 1.6 s.
            out[i] = env * (0.8f * lp + 0.25f * std::sin(kTwoPi * (70 - 20 * t) * t));
        }
    } else if (tone == "achievement") {
        const int melody[4] = {3, 7, 10, 15};
        for (int i = 0; i < 4; ++i) addTone(out, 0.11f * static_cast<float>(i), note(melody[i]), 0.5f, 0.28f, 5);
        addTone(out, 0.44f, note(3), 0.7f, 0.15f, 3);
    } else {
        // Any name not handled above ends up here too, so the result is never empty.
        addTone(out, 0, note(12), 0.06f, 0.25f, 40);
    }
    return out;
}

const std::vector<std::string>& SoundSynth::toneNames() {
    static const std::vector<std::string> names = {"music", "coins", "launch", "achievement", "click"};
    return names;
}

std::string SoundSynth::writeWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path;
    // Bytes are put out lowest first, as WAV wants them, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // This size counts what follows the field itself: 4 + 8 + 16 + 8 = 36 bytes of header, then
    // the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float v : samples) {
        // Clamped before scaling, since a value beyond 1 would wrap round to the opposite sign in
        // 16 bits.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    // Flushed before the stream is tested, so that a write that fails late, as on a full disk, is
    // still reported.
    out.flush();
    return out ? "" : "cannot write " + path;
}

std::vector<float> SoundSynth::readWav(const std::string& path, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
        error = SDL_GetError();
        return {};
    }
    std::vector<float> out;
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, sampleRate);
    if (stream == nullptr || SDL_AudioStreamPut(stream, data, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(stream) != 0) {
        error = SDL_GetError();
    } else {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(float)));
        out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
        if (out.empty()) error = "no samples";
    }
    if (stream != nullptr) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(data);
    return out;
}

SoundSynth::SoundSynth() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::write(std::string("Sound: no audio (") + SDL_GetError() + "); the game plays silently");
            return;
        }
        // Remembered so that the destructor shuts down audio only if it was started here.
        startedAudio_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundSynth::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no change of format: SDL converts if the hardware differs, and the
    // callback can count on mono floats at sampleRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::write(std::string("Sound: cannot open the audio device (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    AssetLoader& assets = AssetLoader::current();
    const AssetFile& settings = assets.file("sound.json");
    focusLostVolume_ = static_cast<float>(settings.numberWithin("focusLostVolume", 0, 1, "a volume from 0 to 1"));
    for (const std::string& tone : toneNames()) {
        const std::filesystem::path file = assets.folder() / settings.text("files." + tone);
        std::string error;
        std::vector<float> samples = readWav(file.string(), error);
        if (samples.empty()) {
            Log::write("Sound: cannot read " + file.string() + " (" + error + "); its tone is made instead");
            samples = synthesise(tone);
        }
        // Each buffer has its own allocation, so its address survives the growth of tones_. The
        // order follows toneNames(), which leaves "click" last for samplesOf() to fall back on.
        tones_.emplace_back(tone, std::make_unique<std::vector<float>>(std::move(samples)));
    }
    AudioSource::setPlayHook([this](const AudioSource& s) { play(s); });
    AudioSource::setStopHook([this](const AudioSource& s) { stop(s); });
    // Started last, when the tones are complete, because the callback may run from here on.
    SDL_PauseAudioDevice(device_, 0);
}

void SoundSynth::setFocused(bool focused) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    master_ = focused ? 1.0f : focusLostVolume_;
    SDL_UnlockAudioDevice(device_);
}

void SoundSynth::mixInto(float* out, int frames) {
    if (device_ == 0) {
        std::fill(out, out + frames, 0.0f);
        return;
    }
    SDL_LockAudioDevice(device_);
    mix(out, frames);
    SDL_UnlockAudioDevice(device_);
}

SoundSynth::~SoundSynth() {
    if (device_ != 0) {
        // The hooks hold this object, so they go first. Closing the device then ends the callback
        // before the voices and buffers are destroyed.
        AudioSource::setPlayHook({});
        AudioSource::setStopHook({});
        SDL_CloseAudioDevice(device_);
    }
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<float>& SoundSynth::samplesOf(const std::string& tone) {
    for (const auto& [name, samples] : tones_) {
        if (name == tone) return *samples;
    }
    return *tones_.back().second;
}

void SoundSynth::play(const AudioSource& source) {
    if (device_ == 0) return;
    // Volume, mute and loop are read once here, so later changes to the source do not reach a
    // voice already playing.
    Voice v{&source, &samplesOf(toneFor(source.clip)), 0, source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f),
            source.loop};
    SDL_LockAudioDevice(device_);
    // A source has one voice at most: playing it again restarts its sound. With 16 other voices
    // sounding, the new one is dropped.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& o) { return o.source == &source; }),
                  voices_.end());
    if (voices_.size() < 16) voices_.push_back(v);
    SDL_UnlockAudioDevice(device_);
}

void SoundSynth::stop(const AudioSource& source) {
    if (device_ == 0) return;
    // A one-shot rings out: its source reports the end of the clip by its own
    // clock (often the next frame), which would cut the tone short.
    SDL_LockAudioDevice(device_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& o) { return o.source == &source && o.loop; }),
                  voices_.end());
    SDL_UnlockAudioDevice(device_);
}

int SoundSynth::voiceCount() const {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    const int n = static_cast<int>(voices_.size());
    SDL_UnlockAudioDevice(device_);
    return n;
}

void SoundSynth::callback(void* self, Uint8* stream, int length) {
    // SDL gives the length in bytes. In mono one float is one frame, so 4096 bytes are 1024
    // frames.
    static_cast<SoundSynth*>(self)->mix(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
}

// Must run under the device lock, as it moves the voices on and removes those that have ended.
void SoundSynth::mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            out[i] += s[v.position++] * v.volume * master_;
        }
    }
    // Several voices together can exceed full scale, so the sum is clamped rather than each voice.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); }),
                  voices_.end());
}
