#pragma once

namespace engine {
class GameObject;
}

class ClassExtensions {
public:
    // Shows or hides the object only when its own state differs, so no enable or disable runs for
    // nothing. A missing object is left alone.
    static void SetActive2(engine::GameObject* obj, bool value);
};
