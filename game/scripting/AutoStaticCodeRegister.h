#pragma once
#include <string>
#include <vector>

class JsEnv;

// The registration list of the game classes that scripts reach through generated wrappers. The
// environment runs it when it is made.
class AutoStaticCodeRegister {
public:
    // The exposed classes, in registration order. The wrappers join this list as the bridge exposes
    // them; none is exposed yet.
    static const std::vector<std::string>& Classes();
    static void Register(JsEnv& env);
};
