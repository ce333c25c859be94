#pragma once

// How this run of the game was started, for the parts of the game the command
// line can change. The session puts one into the engine's services; a run
// without one starts as a player's would.
struct StartOptions {
    // A new game starts past its introduction: the tutorial finished and today's
    // daily reward taken, so scripts and tests that are not about them start on
    // a clear launch screen (--skip-intro).
    bool skipIntro = false;
    // The debug console may be opened (--console).
    bool console = false;
};
