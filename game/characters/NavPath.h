#pragma once
// NavPath: the corners an AI is walking through, the next one first, with how complete the path
// is and when it was last replaced. A plain record: the AI feeds it and reads it.

#include <vector>

#include "platform/core/Vector3.h"

class NavPath {
public:
    /// How far the current corners can be trusted.
    enum class Status {
        NotReady = 0,  ///< nothing to follow (never set, empty result, or walked to its end)
        Partial = 1,   ///< the corners stop short of the destination
        Ready = 2,     ///< the corners reach the destination
    };

    Status status = Status::NotReady;
    /// Remaining corners, the next one first.
    std::vector<Engine::Vector3> path;
    /// Game time of the last SetPath.
    float LastChangeTime = 0.0f;

    /// Seconds of game time since the last SetPath.
    float Duration() const;

    /// Stamps the game time. Non-empty corners replace the current ones with status Partial when
    /// partial is set, else Ready; empty corners set NotReady and keep the old ones.
    void SetPath(const std::vector<Engine::Vector3>& corners, bool partial);
    /// Drops the first corner; with fewer than 2 corners left, sets NotReady instead.
    void GoNext();
    /// The first corner, or the zero vector when there is none.
    Engine::Vector3 CurrentTarget() const;
};
