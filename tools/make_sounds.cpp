// Writes the game's sounds into a folder as WAV files (assets/sounds/ by
// default): the tones of SoundSynth, made for this game.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/desktop/SoundSynth.hpp"

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/sounds";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "make-sounds: cannot make " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const std::string& tone : SoundSynth::toneNames()) {
        const std::filesystem::path file = folder / (tone + ".wav");
        const std::string error = SoundSynth::writeWav(file.string(), SoundSynth::synthesise(tone));
        if (!error.empty()) {
            std::cerr << "make-sounds: " << error << "\n";
            return 1;
        }
        std::cout << file.string() << "\n";
    }
    return 0;
}
