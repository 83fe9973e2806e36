/*
 * Keeps the opener in a slot of the current run, so that reading and installing go through one
 * owning pointer and both need a run to exist.
 */
#include "platform/services/UrlOpener.h"

#include "platform/scene/Runtime.h"
#include "platform/services/LocalUrlOpener.h"

namespace Engine {
namespace {

struct OpenerSlot : RunService {
    std::unique_ptr<UrlOpener> opener;
};

std::unique_ptr<UrlOpener>& CurrentOpener() {
    return Runtime::RequireCurrent("The URL opener").Slot<OpenerSlot>().opener;
}

}  // namespace

UrlOpener& UrlOpener::Current() {
    auto& opener = CurrentOpener();
    // Empty at first use and again after SetCurrent(nullptr); both cases build the default here.
    if (!opener) opener = std::make_unique<LocalUrlOpener>();
    return *opener;
}

void UrlOpener::SetCurrent(std::unique_ptr<UrlOpener> opener) { CurrentOpener() = std::move(opener); }

}  // namespace Engine
