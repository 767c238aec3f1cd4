#include "Display.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace sostra::app {

namespace {

const char* Variable(const char* name) {
    return std::getenv(name);
}

bool Set(const char* name) {
    const char* value = Variable(name);
    return value != nullptr && *value != '\0';
}

// The platforms that Qt 6.4 (QGuiApplicationPrivate::createPlatformIntegration) tries, in its
// order, each without the arguments after a colon: QT_QPA_PLATFORM when it is set and not
// empty (a list separated by semicolons); otherwise Wayland first when WAYLAND_DISPLAY is set
// (even empty) or XDG_SESSION_TYPE is "wayland", then X11 (xcb), the default of Debian's Qt.
std::vector<std::string> PlatformsQtTries() {
    std::vector<std::string> platforms;
    if (Set("QT_QPA_PLATFORM")) {
        const std::string_view list = Variable("QT_QPA_PLATFORM");
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(';', start), list.size());
            const std::string_view entry = list.substr(start, end - start);
            platforms.emplace_back(entry.substr(0, entry.find(':')));
            start = end + 1;
        }
        return platforms;
    }
    const char* session = Variable("XDG_SESSION_TYPE");
    if (Variable("WAYLAND_DISPLAY") != nullptr ||
        (session != nullptr && std::string_view(session) == "wayland")) {
        platforms.emplace_back("wayland");
    }
    platforms.emplace_back("xcb");
    return platforms;
}

bool IsWayland(const std::string& platform) {
    return platform.rfind("wayland", 0) == 0;
}

// Qt finds a platform plugin by the keys in its metadata, in its library paths, as QPluginLoader
// reads them without loading the plugin.
bool QtHasPlatformPlugin(const std::string& platform) {
    const QString wanted = QString::fromStdString(platform);
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QStringLiteral("/platforms"));
        for (const QString& file : folder.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(folder.filePath(file)).metaData();
            for (const auto& key : meta.value(QStringLiteral("MetaData"))
                                       .toObject()
                                       .value(QStringLiteral("Keys"))
                                       .toArray()) {
                if (key.toString().compare(wanted, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

// What the Wayland client library connects to: WAYLAND_DISPLAY (or "wayland-0"), an absolute
// path or a name in XDG_RUNTIME_DIR. Empty when there is no such place.
std::string WaylandSocket() {
    const char* name = Variable("WAYLAND_DISPLAY");
    std::string display = name != nullptr ? name : "wayland-0";
    if (!display.empty() && display.front() == '/') {
        return display;
    }
    const char* runtime = Variable("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return {};
    }
    return std::string(runtime) + "/" + display;
}

bool WaylandReachable() {
    if (Set("WAYLAND_SOCKET")) {
        return true;  // a compositor handed over an open connection
    }
    const std::string path = WaylandSocket();
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(&address.sun_path[0], path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    // The sockets API takes every kind of address as a sockaddr.
    const bool reached =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return reached;
}

bool XReachable() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

std::string Quoted(const char* value) {
    return std::string("«") + value + "»";
}

// Why Qt could not use the platform, in a few Italian words; empty when it can.
std::string WhyNot(const std::string& platform) {
    if (platform == "xcb") {
        if (!Set("DISPLAY")) {
            return "DISPLAY non impostato";
        }
        return XReachable()
                   ? std::string()
                   : "il display X " + Quoted(Variable("DISPLAY")) + " di DISPLAY non risponde";
    }
    if (IsWayland(platform)) {
        if (!WaylandReachable()) {
            const char* name = Variable("WAYLAND_DISPLAY");
            return "il display Wayland " + Quoted(name != nullptr ? name : "wayland-0") +
                   (name != nullptr ? " di WAYLAND_DISPLAY" : "") + " non risponde";
        }
        return QtHasPlatformPlugin(platform) ? std::string() : "manca il modulo di Qt per Wayland";
    }
    return {};  // another platform (offscreen, vnc...): Qt's own business
}

}  // namespace

std::string DisplayProblem() {
    std::string reasons;
    for (const std::string& platform : PlatformsQtTries()) {
        const std::string why = WhyNot(platform);
        if (why.empty()) {
            return {};
        }
        if (reasons.find(why) == std::string::npos) {
            reasons += (reasons.empty() ? "" : "; ") + why;
        }
    }
    return "sostra2000: nessun display disponibile (" + reasons +
           "): il programma ha bisogno di una sessione grafica.";
}

}  // namespace sostra::app
