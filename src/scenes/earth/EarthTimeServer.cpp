/*
 * Sets up an optional time server and a debug screen for fetching an address by hand.
 * buildTimeServer takes the address from timeServerUrl and, unless it is empty, creates a
 * ServerWorker and adds it to the scene's ServerController, if there is one. The screen is built
 * in either case and shows the same address.
 */
#include <cstdlib>
#include <string>

#include "economy/HTTPTester.hpp"
#include "economy/ServerController.hpp"
#include "economy/ServerWorker.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"

namespace {

// The configured time server: the environment's, else assets/time.json's; empty for none.
std::string timeServerUrl(const AssetFile& f) {
    std::string url = f.text("timeServer.url");
    // An empty variable counts as unset, so it cannot be used to switch the configured server off.
    if (const char* env = std::getenv("RC_TIME_SERVER_URL"); env && *env) url = env;
    if (!url.empty() && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        throw AssetError("assets/time.json: key 'timeServer.url': expected an http:// or https:// address, got '" +
                         url + "'");
    }
    return url;
}

}  // namespace

void earth::buildTimeServer(EarthParts& parts) {
    const AssetFile& f = AssetLoader::current().file("time.json");
    const std::string url = timeServerUrl(f);
    if (!url.empty()) {
        auto& worker = kit::object(parts.scene, "TimeServerWorker").addComponent<ServerWorker>();
        worker.url = url;
        worker.updateInterval = f.real("timeServer.updateInterval");
        // Written as a negated comparison so that NaN is refused along with 0 and negatives.
        if (!(worker.updateInterval > 0)) {
            throw AssetError("assets/time.json: key 'timeServer.updateInterval': expected a positive number of seconds");
        }
        // The controller must already be on parts.controllers; otherwise the worker exists but is
        // in no list.
        if (auto* clock = parts.controllers.getComponent<ServerController>()) clock->workers.push_back(&worker);
    }

    // The debug screen that fetches an address by hand; nothing in play opens it.
    const Style& st = Style::get();
    const kit::Layout lay(f, "tester");
    GameObject& screen = kit::screen(parts.canvas, "HTTPTesterUI", f.text("tester.title"), "");
    GameObject& panel = kit::panelOf(screen);
    auto& tester = screen.addComponent<HTTPTester>();
    tester.urlLabel = &kit::label(panel, "urlLabel", lay, url, st.small, st.text);
    tester.resultLabel = &kit::label(panel, "resultLabel", lay, "", st.small, st.textDim);
    kit::button(panel, "sendOnClick", lay.at("sendOnClick"), st.panelButtonSize, f.text("tester.send"), st.button,
                [&tester] { tester.sendOnClick(); });
    kit::button(panel, "closeHTTPTester", lay.at("closeHTTPTester"), st.panelButtonSize, f.text("tester.close"),
                st.button, [&screen] { screen.setActive(false); });
}
