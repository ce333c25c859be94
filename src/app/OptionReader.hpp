#pragma once

#include <optional>
#include <string>
#include <vector>

// Walks a command line the GNU way: a long option takes its value from the
// next argument or after "=" in its own ("--save-dir DIR", "--save-dir=DIR").
//
//     OptionReader r(args);
//     while (r.next(why)) {
//         if (r.word() == "--out" && !r.value(out)) ...
//     }
//     if (!why.empty()) ...  // "--list=yes": an option that takes no value was given one
class OptionReader {
public:
    explicit OptionReader(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next argument: false at the end, and also (with why set)
    // when the one before came with "=VALUE" but nothing read its value.
    bool next(std::string& why);
    // The argument, or an option's name without its "=VALUE".
    const std::string& word() const { return word_; }
    // The option's value: what followed "=", else the next argument; false
    // when there is none.
    bool value(std::string& out);

    // What a usage error prints on stderr after its reason: one line of usage
    // and where to read more.
    static std::string usageHint(const std::string& usageLine, const std::string& helpCommand);

private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    std::string word_;
    std::optional<std::string> attached_;
    bool attachedRead_ = false;
};
