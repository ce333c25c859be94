/*
 * Numbers visuals from 1 in construction order, which settles drawing ties.
 */
#include "platform/engine/Visual.hpp"

namespace {

unsigned long long nextSerial() {
    static unsigned long long counter = 0;
    return ++counter;
}

}  // namespace

Visual::Visual() : serial_(nextSerial()) {}
