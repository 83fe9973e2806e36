#pragma once
// The desktop's own opening of an address: the system's handler for it (a browser for a web
// page). Only the program calls it, and only when asked to (skirmish play --open-urls).

#include <string>

namespace Frontend {

/// Hands url to the system; false, with SDL's reason in failure, when it could not.
bool OpenUrlWithSystem(const std::string& url, std::string& failure);

}  // namespace Frontend
