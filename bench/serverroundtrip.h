// Waits for the X server to catch up with this program's own connection.
#pragma once

// A reply from the X server, which it sends only after carrying out every earlier request of
// this program's Qt connection (its drawing among them). False where it cannot tell: not on
// X11, or built without xcb headers.
bool serverRoundTrip();
