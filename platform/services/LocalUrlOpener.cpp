/*
 * Each request leaves one log line and one UrlRequest, whether it was held back, opened or failed.
 */
#include "platform/services/LocalUrlOpener.h"

#include <exception>

#include "platform/core/Log.h"

namespace Engine {

void LocalUrlOpener::OpenURL(const std::string& url) {
    UrlRequest request{url, false, {}};
    if (!system_) {
        Log::Warning("URL not opened (handing addresses to the system is off): " + url);
        requests_.push_back(std::move(request));
        return;
    }
    request.handedToSystem = true;
    // Stays false when the opener throws, so an exception takes the same path as a refusal.
    bool opened = false;
    try {
        opened = system_(url, request.failure);
    } catch (const std::exception& e) {
        // A button press must not fail halfway because the desktop could not start a browser.
        request.failure = e.what();
    }
    if (opened) {
        // An opener may write a reason and still succeed; failure must be empty then.
        request.failure.clear();
        Log::Info("Opening URL " + url);
    } else {
        // Covers an opener that returned false without giving a reason.
        if (request.failure.empty()) request.failure = "the system refused it";
        Log::Warning("Opening URL " + url + " failed: " + request.failure);
    }
    requests_.push_back(std::move(request));
}

}  // namespace Engine
