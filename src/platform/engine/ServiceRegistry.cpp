/*
 * Turns mangled type names into readable ones and hands out the slot numbers that index a
 * registry's entries.
 */
#include "platform/engine/ServiceRegistry.hpp"

#include <atomic>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

std::string ServiceRegistry::readableName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

std::size_t ServiceRegistry::nextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
