/*
 * Prints a rectangle for logs and messages, leaving both pairs to Vec2's own output.
 */
#include "platform/ui/Rect.hpp"

#include <ostream>

std::ostream& operator<<(std::ostream& out, Rect r) {
    return out << "Rect(center " << r.center << ", size " << r.size << ")";
}
