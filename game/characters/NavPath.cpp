#include "game/characters/NavPath.h"

#include "platform/scene/Time.h"

float NavPath::Duration() const { return Engine::Time::GameTime() - LastChangeTime; }

void NavPath::SetPath(const std::vector<Engine::Vector3>& corners, bool partial) {
    LastChangeTime = Engine::Time::GameTime();
    if (corners.empty()) {
        // The old corners stay for whoever still looks at them; the status alone says "stop".
        status = Status::NotReady;
        return;
    }
    path = corners;
    status = partial ? Status::Partial : Status::Ready;
}

void NavPath::GoNext() {
    if (path.size() < 2) {
        status = Status::NotReady;
        return;
    }
    path.erase(path.begin());
}

Engine::Vector3 NavPath::CurrentTarget() const {
    return path.empty() ? Engine::Vector3::Zero() : path.front();
}
