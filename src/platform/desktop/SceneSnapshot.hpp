#pragma once

#include <string>

class Button;
class Scene;

// One frame of game time in a picture taken without a window (30 frames per second).
constexpr float kSnapshotFrame = 1.0f / 30.0f;

// Draws the scene as it stands now into a PNG of the given size, without a
// window, with the focus ring round `focus` when one is given. "" on success,
// else what went wrong (one line).
std::string snapshotScene(const Scene& scene, const std::string& file, int width = 540, int height = 960,
                          const Button* focus = nullptr);
