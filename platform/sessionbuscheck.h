// A session bus that takes the connection but never answers is left out before Qt can wait on
// it for ever: the game starts without accessibility and says so in one line.
#pragma once

#include <chrono>
#include <string>

namespace SessionBusCheck {

// How long a bus may take to answer the first word of a conversation; a desktop's answers in
// well under a millisecond.
inline constexpr std::chrono::milliseconds Patience{1000};

// Run before the QApplication is made. Qt's accessibility bridge asks the session bus of
// DBUS_SESSION_BUS_ADDRESS for the accessibility bus while the application starts, and waits
// for its answer without end. Here the bus is asked first to begin a conversation; one that
// stays silent for `patience` is kept from Qt for this run (Qt then starts without
// accessibility, at once) and the game says so on stderr. An address of another kind than a
// local socket, or one nothing listens on, is left to Qt, which gives up on it by itself.
// Returns false when the bus was left out.
bool run(std::chrono::milliseconds patience = Patience);

// The line the game prints when it leaves the bus at `address` out.
std::string silentBusLine(const std::string& address);

} // namespace SessionBusCheck
