#include "platform/sdk/Highlight.hpp"

// Off until someone turns it on: the glow is an optional effect.
Highlight::Highlight() { setEnabled(false); }
