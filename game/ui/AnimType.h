#pragma once

// What one preset of an Anim does.
enum class AnimType : int {
    Size = 0,
    Alpha = 1,
    Rotate = 2,
    UpDown = 3,
    ToRight = 4,
    RotateZ = 5,
    LeftRight = 6,
    ToDown = 7,
    Fill = 8,
    Shake = 9,
    Jump = 10,
};
