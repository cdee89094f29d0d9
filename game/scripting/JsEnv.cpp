#include "game/scripting/JsEnv.h"

#include "game/scripting/AutoStaticCodeRegister.h"

JsEnv::JsEnv(std::shared_ptr<DefaultLoader> loader, int debugPort)
    : loader_(loader ? std::move(loader) : std::make_shared<DefaultLoader>()), debugPort_(debugPort) {
    AutoStaticCodeRegister::Register(*this);
}

void JsEnv::Eval(const std::string& code, const std::string& chunkName) {
    evaluations_.push_back({code, chunkName});
}

void JsEnv::Tick() {
    ++ticks_;
}
