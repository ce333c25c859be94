#pragma once

#include <string>

// Finds the game's font files through fontconfig: DejaVu Sans (fonts-dejavu-core)
// unless another family is asked for, falling back to the usual Debian path.
class FontLocator {
public:
    // The file of the family in the regular or bold weight; "" when none is found.
    static std::string find(const std::string& family = "DejaVu Sans", bool bold = false);
};
