/*
 * Splits each long option at its "=" when next() reaches it and holds the value until value() asks
 * for it, so the following next() can refuse one that nobody read.
 */
#include "app/OptionReader.hpp"

bool OptionReader::next(std::string& why) {
    if (attached_ && !attachedRead_) {
        why = "option '" + word_ + "' takes no value";
        return false;
    }
    attached_.reset();
    attachedRead_ = false;
    if (next_ >= args_.size()) return false;
    const std::string& a = args_[next_++];
    const std::size_t eq = a.find('=');
    // "--out=a=b" splits at the first "=" into "--out" and "a=b"; "--=x" has no name and stays
    // whole.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0 && eq != std::string::npos && eq > 2) {
        word_ = a.substr(0, eq);
        attached_ = a.substr(eq + 1);
    } else {
        word_ = a;
    }
    return true;
}

bool OptionReader::value(std::string& out) {
    if (attached_) {
        attachedRead_ = true;
        out = *attached_;
        return true;
    }
    if (next_ >= args_.size()) return false;
    out = args_[next_++];
    return true;
}

std::string OptionReader::usageHint(const std::string& usageLine, const std::string& helpCommand) {
    return "usage: " + usageLine + "\nTry '" + helpCommand + "' for more information.\n";
}
