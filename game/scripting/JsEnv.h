#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/script/ScriptEngine.h"
#include "game/scripting/DefaultLoader.h"

// The script environment: the embedded engine with its module loader and the game classes registered by
// AutoStaticCodeRegister when it is made, the callback shapes scripts may hand to the game, and its
// per-frame work. Script errors stay inside: they reach the calling script, or are logged with their
// module and line.
class JsEnv {
public:
    // debugPort -1: no debugger. The engine here has no debugger to wait for; the port is kept.
    explicit JsEnv(std::shared_ptr<DefaultLoader> loader, int debugPort = -1);

    const DefaultLoader& loader() const { return *loader_; }
    int debugPort() const { return debugPort_; }
    engine::script::Engine& engine() { return *engine_; }

    // A callback shape scripts may pass: an action taking A..., or a function of A... giving R. Any
    // script function converts to a callback of any shape, so this only notes what the host asked for.
    template <class... A>
    void UsingAction() {
        callbackShapes_.emplace_back(typeid(std::function<void(A...)>));
    }
    template <class R, class... A>
    void UsingFunc() {
        callbackShapes_.emplace_back(typeid(std::function<R(A...)>));
    }
    const std::vector<std::type_index>& callbackShapes() const { return callbackShapes_; }

    // Runs code under chunkName; false when an error escaped it (logged with its module and line).
    bool Eval(const std::string& code, const std::string& chunkName);
    const std::vector<engine::script::ScriptFailure>& failures() const { return engine_->failures(); }

    // The environment's pending work, once a frame.
    void Tick();
    int ticks() const { return ticks_; }

private:
    std::shared_ptr<DefaultLoader> loader_;
    int debugPort_;
    std::unique_ptr<engine::script::Engine> engine_;
    std::vector<std::type_index> callbackShapes_;
    int ticks_ = 0;
};
