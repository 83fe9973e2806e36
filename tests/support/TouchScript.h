#pragma once
// Scripted touches: one feed call each (a finger going down, moving, lifting or being taken
// away), for tables of frames fed to the input model.

#include "platform/core/Vector2.h"
#include "platform/input/InputSystem.h"

namespace Engine::Testing {

struct Feed {
    enum class Kind { Down, Move, Up, Cancel } kind;
    Vector2 position;
    int finger = 0;

    void Apply(InputSystem& in) const {
        switch (kind) {
            case Kind::Down:
                in.TouchDown(position, finger);
                break;
            case Kind::Move:
                in.TouchMove(position, finger);
                break;
            case Kind::Up:
                in.TouchUp(finger);
                break;
            case Kind::Cancel:
                in.TouchCancel(finger);
                break;
        }
    }
};
inline Feed Down(float x, float y, int finger = 0) { return {Feed::Kind::Down, {x, y}, finger}; }
inline Feed Move(float x, float y, int finger = 0) { return {Feed::Kind::Move, {x, y}, finger}; }
inline Feed Up(int finger = 0) { return {Feed::Kind::Up, {}, finger}; }
inline Feed Cancel(int finger = 0) { return {Feed::Kind::Cancel, {}, finger}; }

}  // namespace Engine::Testing
