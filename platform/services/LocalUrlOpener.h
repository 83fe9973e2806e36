#pragma once
// LocalUrlOpener: the desktop's stand-in for the system's opening of addresses. Every address it
// is asked for is kept in memory, in order, and logged. Made without a system opener (the
// default of every run) it hands nothing on: the line is a warning, "URL not opened (handing
// addresses to the system is off): <url>", as the player's request had no effect. Made with one
// (the program's choice, skirmish play --open-urls) it hands each address to it and logs
// "Opening URL <url>" as information, or the warning "Opening URL <url> failed: <reason>".

#include <functional>
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace Engine {

/// One address the opener was asked to open.
struct UrlRequest {
    std::string url;
    /// True when it was handed to the system opener (whether or not that managed to open it).
    bool handedToSystem = false;
    /// The system opener's reason when it could not open the address; empty otherwise.
    std::string failure;

    friend bool operator==(const UrlRequest&, const UrlRequest&) = default;
};

class LocalUrlOpener : public UrlOpener {
public:
    /// Opens url with the system; false, with the reason in failure, when it could not.
    using SystemOpener = std::function<bool(const std::string& url, std::string& failure)>;

    /// Records and logs, opens nothing.
    LocalUrlOpener() = default;
    /// Records and logs, and hands every address to system (empty: opens nothing).
    explicit LocalUrlOpener(SystemOpener system) : system_(std::move(system)) {}

    void OpenURL(const std::string& url) override;

    /// Every address asked for, in order.
    const std::vector<UrlRequest>& Requests() const { return requests_; }
    /// True when addresses go on to a system opener.
    [[nodiscard]] bool HandsToSystem() const { return static_cast<bool>(system_); }

private:
    SystemOpener system_;
    std::vector<UrlRequest> requests_;
};

}  // namespace Engine
