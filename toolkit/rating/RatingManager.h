#pragma once
// RatingManager: opens the store's rating page of the platform the game runs on, through the
// run's URL opener (on the desktop that only logs and records the address unless the program was
// asked to hand addresses to the system). TryOpenRating lets any button or script ask without a
// reference to the component.
//
// Errors logged: "OpenRating called but no conf defined for current platform." (no entry for the
// platform: nothing opens) and "TryOpenRating but there is not RatingManager instance in the
// scene." (none registered, or the registered one destroyed).

#include "platform/core/Ref.h"
#include "toolkit/rating/RatingConf.h"
#include "toolkit/singletons/UniqueInstance.h"

namespace Engine {
template <class T>
class MethodList;
}

namespace Vantu::Toolkit {

class RatingManager : public UniqueInstance<RatingManager> {
public:
    /// Editor setting: the pages per platform.
    Engine::Ref<RatingConf> conf;

    template <class V>
    static void Fields(V& v) {
        v("conf", &RatingManager::conf);
    }

    /// Opens the first entry's page for the current platform: true; false when there is none.
    /// Throws std::runtime_error when conf is not set.
    bool OpenRating();
    /// OpenRating on the registered instance, its answer dropped.
    static void TryOpenRating();

    /// Calls data may bind (a "rate us" button): OpenRating.
    static void Methods(Engine::MethodList<RatingManager>& m);
};

}  // namespace Vantu::Toolkit
