#pragma once
// UniqueInstance<T>: base of the components that exist once in the scene and are reached from
// anywhere through T::Instance(). The first one created registers; later ones log a warning,
// still run their own set-up (AwakeInstance) and are left alone. Nothing unregisters: after the
// registered component is destroyed, Instance() is a reference that fails the alive test until
// another one is created.

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/scene/Behaviour.h"
#include "toolkit/singletons/TypeNames.h"

namespace Vantu::Toolkit {

template <class T>
class UniqueInstance : public Engine::Behaviour {
public:
    /// The registered instance (possibly destroyed since: test it before use).
    static Engine::Ref<T> Instance() { return instance; }

protected:
    /// The subclass's own creation work, called from the base's creation hook.
    virtual void AwakeInstance() {}

    void Awake() override {
        if (instance) {
            Engine::Log::Warning("There is more than one instance of type " + FullTypeName<T>());
        } else {
            instance = Engine::Ref<T>(static_cast<T*>(this));
        }
        AwakeInstance();
    }

private:
    inline static Engine::Ref<T> instance;
};

}  // namespace Vantu::Toolkit
