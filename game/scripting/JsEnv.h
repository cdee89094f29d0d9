#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/scripting/DefaultLoader.h"

// The script environment: its module loader, the wrappers of game classes it exposes (registered by
// AutoStaticCodeRegister when it is made), the callback shapes scripts may hand to the game, and its
// per-frame work. The script engine itself joins with the script bridge: until then code asked for is
// kept, in order, and not run.
class JsEnv {
public:
    // debugPort -1: no debugger.
    explicit JsEnv(std::shared_ptr<DefaultLoader> loader, int debugPort = -1);

    const DefaultLoader& loader() const { return *loader_; }
    int debugPort() const { return debugPort_; }

    // A callback shape scripts may pass: an action taking A..., or a function of A... giving R.
    template <class... A>
    void UsingAction() {
        callbackShapes_.emplace_back(typeid(std::function<void(A...)>));
    }
    template <class R, class... A>
    void UsingFunc() {
        callbackShapes_.emplace_back(typeid(std::function<R(A...)>));
    }
    const std::vector<std::type_index>& callbackShapes() const { return callbackShapes_; }

    void AddWrapper(std::string className) { wrappers_.push_back(std::move(className)); }
    const std::vector<std::string>& wrappers() const { return wrappers_; }

    struct Evaluation {
        std::string code;
        std::string chunkName;
    };
    // Runs code under chunkName.
    void Eval(const std::string& code, const std::string& chunkName);
    const std::vector<Evaluation>& evaluations() const { return evaluations_; }

    // The environment's pending work, once a frame.
    void Tick();
    int ticks() const { return ticks_; }

private:
    std::shared_ptr<DefaultLoader> loader_;
    int debugPort_;
    std::vector<std::type_index> callbackShapes_;
    std::vector<std::string> wrappers_;
    std::vector<Evaluation> evaluations_;
    int ticks_ = 0;
};
