/*
 * Sets up the script engine so that the game's types are registered before the first Eval or Tick.
 */
#include "game/scripting/JsEnv.h"

#include "game/scripting/AutoStaticCodeRegister.h"

// Members are initialised in their declared order, so the engine gets the settled loader_ and not
// the parameter, which may have been moved from. A null loader is replaced by one with the default
// root.
JsEnv::JsEnv(std::shared_ptr<DefaultLoader> loader, int debugPort)
    : loader_(loader ? std::move(loader) : std::make_shared<DefaultLoader>()),
      debugPort_(debugPort),
      engine_(std::make_unique<engine::script::Engine>(loader_)) {
    AutoStaticCodeRegister::Register(*engine_);
}

bool JsEnv::Eval(const std::string& code, const std::string& chunkName) {
    return engine_->Eval(code, chunkName);
}

void JsEnv::Tick() {
    engine_->Tick();
    ++ticks_;
}
