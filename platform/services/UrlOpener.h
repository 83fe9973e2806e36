#pragma once
// UrlOpener: the system's opening of a web address (a store page, a browser). Each run
// (Engine::Runtime) has its own opener, reached through Current(); by default a LocalUrlOpener
// that only logs and records the addresses, so nothing a test or a tool runs ever opens a page.

#include <memory>
#include <string>

namespace Engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// Hands url to the system (the store or the browser); never throws.
    virtual void OpenURL(const std::string& url) = 0;

    /// The current run's opener, made on first use and kept until the run ends. Throws
    /// std::logic_error when no run exists.
    static UrlOpener& Current();
    /// Installs opener as the current run's; nullptr goes back to a fresh default one. Throws
    /// std::logic_error when no run exists.
    static void SetCurrent(std::unique_ptr<UrlOpener> opener);
};

}  // namespace Engine
