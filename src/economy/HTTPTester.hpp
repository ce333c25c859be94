#pragma once

#include <memory>

#include "platform/engine/Component.hpp"

class Label;

// A debug screen: sends a GET to the address in its urlLabel and shows the
// answer's body, or what went wrong, in its resultLabel.
class HTTPTester : public Component {
public:
    Label* urlLabel = nullptr;
    Label* resultLabel = nullptr;

    HTTPTester();
    ~HTTPTester() override;

    void sendOnClick();

private:
    std::shared_ptr<HTTPTester*> self_;
};
