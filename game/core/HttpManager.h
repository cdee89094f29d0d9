#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

// HTTP GET requests with a 3-second time-out, answered in JSON, and the Base64 texts of the platform's
// requests. A scene component the scene must hold; it keeps no state.
class HttpManager : public Singleton<HttpManager> {
public:
    using CallBack = std::function<void(const nlohmann::json&)>;
    static constexpr double kTimeoutSeconds = 3;

    // GET sendUrl followed directly by sendData; func gets the parsed reply of a request that worked.
    void SendMsg(const std::string& sendUrl, const std::string& sendData, CallBack func);

    static std::string ToBase64String(const std::string& content);
    static std::vector<unsigned char> ToBase64Bytes(const std::string& content);
    // "" for an empty value and for one that is not Base64.
    static std::string UnBase64String(const std::string& value);

private:
    engine::Routine request(std::string url, CallBack func);
};
