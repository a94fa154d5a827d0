// A session bus that takes the connection but never answers is left out before Qt can wait on
// it for ever: the game starts without accessibility and says so in one line.
#include "sessionbuscheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)

// A D-Bus address value with its %XX escapes undone; nothing when an escape is broken.
std::optional<std::string> unescaped(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        if (i + 2 >= value.size())
            return std::nullopt;
        const std::string hex(value.substr(i + 1, 2));
        char* end = nullptr;
        const long byte = std::strtol(hex.c_str(), &end, 16);
        if (end != hex.c_str() + 2)
            return std::nullopt;
        out += static_cast<char>(byte);
        i += 2;
    }
    return out;
}

// The local socket a "unix:" address names: its path, or its abstract name (Linux).
struct LocalSocket {
    std::string name;
    bool abstract = false;
};

// The socket of one address of the list; nothing for another transport or a malformed one.
std::optional<LocalSocket> localSocket(std::string_view address)
{
    constexpr std::string_view Unix = "unix:";
    if (address.substr(0, Unix.size()) != Unix)
        return std::nullopt;
    std::string_view pairs = address.substr(Unix.size());
    while (!pairs.empty()) {
        const std::size_t comma = pairs.find(',');
        const std::string_view pair = pairs.substr(0, comma);
        pairs = comma == std::string_view::npos ? std::string_view() : pairs.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = pair.substr(0, equals);
        if (key != "path" && key != "abstract")
            continue;
        const std::optional<std::string> value = unescaped(pair.substr(equals + 1));
        if (!value || value->empty())
            return std::nullopt;
        return LocalSocket{*value, key == "abstract"};
    }
    return std::nullopt;
}

enum class Reply { Answered, Silent, NotThere };

// Connects to the socket and says the first word of a conversation (a zero byte and "AUTH"),
// to which every bus replies with the ways it can be spoken to.
Reply ask(const LocalSocket& socketName, std::chrono::milliseconds patience)
{
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const std::size_t offset = socketName.abstract ? 1 : 0;
    if (socketName.name.size() + offset >= sizeof(where.sun_path))
        return Reply::NotThere;
#ifndef Q_OS_LINUX
    if (socketName.abstract)
        return Reply::NotThere;
#endif
    std::memcpy(where.sun_path + offset, socketName.name.data(), socketName.name.size());
    const auto length
        = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + socketName.name.size()
                                 + (socketName.abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Reply::NotThere;
    Reply reply = Reply::NotThere;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&where), length) == 0) {
        static const char FirstWord[] = "\0AUTH\r\n";
        reply = ::send(fd, FirstWord, sizeof(FirstWord) - 1, MSG_NOSIGNAL) > 0 ? Reply::Silent
                                                                               : Reply::NotThere;
        pollfd answer{fd, POLLIN, 0};
        if (reply == Reply::Silent && ::poll(&answer, 1, int(patience.count())) > 0
            && (answer.revents & POLLIN)) {
            char byte = 0;
            reply = ::recv(fd, &byte, 1, 0) > 0 ? Reply::Answered : Reply::NotThere;
        }
    }
    ::close(fd);
    return reply;
}

#endif // Unix but the browser

} // namespace

std::string SessionBusCheck::silentBusLine(const std::string& address)
{
    return "the session bus at " + address
           + " does not answer: the game starts without accessibility";
}

bool SessionBusCheck::run(std::chrono::milliseconds patience)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
    const char* value = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!value || !*value)
        return true;
    const std::string address = value;
    // The addresses are tried in turn, as D-Bus does, until one connects.
    std::string_view rest = address;
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        const std::string_view one = rest.substr(0, semicolon);
        rest
            = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        const std::optional<LocalSocket> socketName = localSocket(one);
        if (!socketName)
            return true; // another transport: Qt's to try
        switch (ask(*socketName, patience)) {
        case Reply::Answered: return true;
        case Reply::NotThere: continue;
        case Reply::Silent:
            // An address of no known transport: Qt's D-Bus gives up on it at once and quietly.
            qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
            std::fprintf(stderr, "%s\n", silentBusLine(address).c_str());
            std::fflush(stderr);
            return false;
        }
    }
#else
    Q_UNUSED(patience);
#endif
    return true;
}
