#pragma once

// What the store asks of the game above services/: the bundles' contents, which
// the treats' controller grants (economy/), and the launch scene's screens around
// the store's own (the main UI controller, ui/). The session puts the game's own
// (scenes/LiveServiceCalls) in the engine's services; a test may put its own.
class StoreCalls {
public:
    virtual ~StoreCalls() = default;

    // The bundles, from saved values alone, so they are granted in full in any scene.
    virtual void giveStarterBundle() = 0;
    virtual void giveBundle1() = 0;
    // The launch scene's screens; nothing where there is no main UI controller.
    virtual void hideAllUIs() = 0;
    virtual void showInGameUI() = 0;

    // The one in the running engine's services; throws MissingService when none was put in.
    static StoreCalls& current();
};
