/*
 * Sends GET requests from a coroutine, hands the parsed JSON to a callback, and converts text to
 * and from Base64. SendMsg joins address and data and starts request, which waits for the transfer
 * to end. The callback runs only if the transfer succeeded and the body parsed; otherwise the
 * outcome is a log entry alone.
 */
#include "game/core/HttpManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/net/Encoding.h"
#include "engine/net/HttpGet.h"

void HttpManager::SendMsg(const std::string& sendUrl, const std::string& sendData, CallBack func) {
    engine::Log::Error(sendUrl);
    engine::Log::Error(sendData);
    // Nothing is inserted or escaped between the two parts, so sendData must bring its own
    // separators and encoding.
    StartCoroutine(request(sendUrl + sendData, std::move(func)));
}

engine::Routine HttpManager::request(std::string url, CallBack func) {
    auto owned = std::make_unique<engine::HttpGet>(url, kTimeoutSeconds);
    engine::HttpGet* get =
        owned.get();  // the routine owns it; the wait is never asked after the routine ends
    // A request that is finished at the first poll goes on without suspending.
    if (!get->poll()) co_await engine::WaitUntil([get] { return get->poll(); });
    if (!get->ok()) {
        engine::Log::Error("net request fail：" + get->error() + "   url:" + url);
        co_return;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches, and nothing is thrown out of the coroutine.
    auto reply = nlohmann::json::parse(get->body(), nullptr, false);
    if (reply.is_discarded()) {
        engine::Log::Error("net request fail：the reply is not JSON   url:" + url);
        co_return;
    }
    if (func) func(reply);
}

std::string HttpManager::ToBase64String(const std::string& content) {
    return engine::Base64Encode(content);
}

// The Base64 text is ASCII, so its UTF-8 bytes are its characters.
std::vector<unsigned char> HttpManager::ToBase64Bytes(const std::string& content) {
    const std::string text = engine::Base64Encode(content);
    return {text.begin(), text.end()};
}

std::string HttpManager::UnBase64String(const std::string& value) {
    std::string out;
    if (!engine::Base64Decode(value, out)) {
        engine::Log::Warning("UnBase64String: the value is not Base64");
        return "";
    }
    return out;
}
