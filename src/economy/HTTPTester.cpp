/*
 * Sends a GET and writes the outcome to a label; the reply callback holds only a weak handle to
 * the component, so a reply arriving after its destruction is dropped.
 */
#include "economy/HTTPTester.hpp"

#include "platform/sdk/HttpClient.hpp"
#include "platform/ui/Label.hpp"

HTTPTester::HTTPTester() : self_(std::make_shared<HTTPTester*>(this)) {}

// Nulls the pointer for a callback that already holds a lock.
HTTPTester::~HTTPTester() { *self_ = nullptr; }

void HTTPTester::sendOnClick() {
    if (!urlLabel || !resultLabel) return;
    HttpClient* http = HttpClient::current();
    if (!http) {
        resultLabel->text = "no HTTP client in this run of the game";
        return;
    }
    resultLabel->text = "...";
    std::weak_ptr<HTTPTester*> weak = self_;
    http->get(urlLabel->text, [weak](const HttpClient::Response& r) {
        auto self = weak.lock();
        if (!self || !*self || !(*self)->resultLabel) return;
        (*self)->resultLabel->text = r.ok ? r.body : r.error;
    });
}
