// Writes the game's icon as PNG files for the desktop's icon theme:
// FOLDER/hicolor/NxN/apps/rocket-colony.png at each size the build installs.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/desktop/GameIcon.hpp"
#include "platform/desktop/SdlRuntime.hpp"

// Saves one PNG per size while a single SDL object lives, stopping at the first failure with the
// smaller sizes already written left in place; wrong arguments exit with 2, a failed run with 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rc-make-icons FOLDER\n");
        return 2;
    }
    try {
        SdlRuntime sdl(0);
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            const std::string side = std::to_string(size);
            const std::filesystem::path folder = std::filesystem::path(argv[1]) / "hicolor" / (side + "x" + side) / "apps";
            // This overload throws on failure, which the handler below reports; a folder that
            // already exists is no error, so the tool can run again.
            std::filesystem::create_directories(folder);
            const std::string error = GameIcon::savePng(size, (folder / "rocket-colony.png").string());
            if (!error.empty()) {
                std::fprintf(stderr, "rc-make-icons: %s\n", error.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rc-make-icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
