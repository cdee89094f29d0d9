/*
 * Reads the gift codes and the promo server address from codes.json into one config, loaded at the
 * first get() and kept for the run. Each part is read on its own: a bad entry, tier or address is
 * logged and dropped while the rest still counts. serverAddress() is the gate for the promo
 * server, giving back a normalised base address or an empty string, which stands for not
 * configured.
 */
#include "game/liveops/CodesConfig.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "game/core/Debuger.h"

namespace {

using Json = nlohmann::json;

void warn(const std::string& path, const std::string& what) {
    Debuger::LogWarning("codes: " + path + ": " + what);
}

std::vector<std::string> codeList(const Json& j, const std::string& path, const std::string& part) {
    std::vector<std::string> out;
    if (!j.is_array()) {
        warn(path, part + " is not a list of codes");
        return out;
    }
    for (const Json& c : j) {
        if (c.is_string() && !c.get<std::string>().empty())
            out.push_back(c.get<std::string>());
        else
            warn(path, part + " holds an entry that is not a code; it is left out");
    }
    return out;
}

struct CodesState {
    bool loaded = false;
    CodesConfig config;
};

}  // namespace

const CodesConfig& CodesConfig::get() {
    auto& st = engine::App::statics<CodesState>();
    if (!st.loaded) {
        // Set before the load, so a missing or broken file is tried and logged just once.
        st.loaded = true;
        const auto& options = engine::App::current().options();
        std::string path = options.contentDir + "/codes.json";
        if (!options.savePath.empty()) {
            const auto beside = std::filesystem::path(options.savePath).parent_path() / "codes.json";
            // The error code overload keeps a failed lookup from throwing; it counts as absent and
            // the content folder's file is used.
            std::error_code ec;
            if (std::filesystem::exists(beside, ec)) path = beside.string();
        }
        st.config = load(path);
    }
    return st.config;
}

CodesConfig CodesConfig::load(const std::string& path) {
    CodesConfig config;
    std::ifstream in(path);
    if (!in) {
        Debuger::Log("codes: no " + path + "; promo and streamer codes are not configured");
        return config;
    }
    const Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        warn(path, "not a JSON object; promo and streamer codes are not configured");
        return config;
    }
    if (j.contains("streamerCodes")) config.streamerCodes = codeList(j["streamerCodes"], path, "streamerCodes");
    if (j.contains("holidayCodes")) {
        const Json& h = j["holidayCodes"];
        if (!h.is_object()) {
            warn(path, "holidayCodes is not an object of tiers");
        } else {
            for (auto& [key, codes] : h.items()) {
                // Only a single digit from 1 to 5 passes: "3" gives 3, while "0", "6" and "12"
                // give 0 and are left out.
                const int tier = key.size() == 1 && key[0] >= '1' && key[0] <= '0' + kHolidayTiers ? key[0] - '0' : 0;
                if (tier == 0) {
                    warn(path, "holidayCodes." + key + " is not a tier from 1 to 5; left out");
                    continue;
                }
                for (auto& code : codeList(codes, path, "holidayCodes." + key))
                    config.holidayCodes.emplace_back(tier, std::move(code));
            }
        }
    }
    if (j.contains("promoServer")) {
        const Json& a = j["promoServer"];
        // A value of the wrong type ends up empty like a refused address, so one warning covers
        // both.
        config.promoServer = a.is_string() ? serverAddress(a.get<std::string>()) : "";
        if (config.promoServer.empty())
            warn(path, "promoServer is not an https address (plain http only to this machine); promo codes are "
                       "not configured");
    }
    return config;
}

std::string CodesConfig::serverAddress(const std::string& address) {
    std::string scheme;
    std::string rest;
    if (address.rfind("https://", 0) == 0) {
        scheme = "https://";
    } else if (address.rfind("http://", 0) == 0) {
        scheme = "http://";
    } else {
        return "";
    }
    rest = address.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? "" : rest.substr(slash);
    while (!path.empty() && path.back() == '/') path.pop_back();
    // A user name before '@' is refused, since the split below knows only host and port.
    if (authority.empty() || authority.find('@') != std::string::npos) return "";
    for (char c : authority + path)
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == '\\') return "";

    std::string host = authority;
    std::string port;
    const std::size_t bracket = authority.find(']');
    const std::size_t colon = authority.rfind(':');
    // Colons inside a bracketed IPv6 host do not mark a port; only one after the closing bracket
    // does.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        // Length and digits are checked before stoi, so it cannot throw; 70000 passes both and is
        // then refused by the range.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(port) == 0 || std::stoi(port) > 65535)
            return "";
    }
    if (host.empty()) return "";
    // The codes are worth gems: read in the clear only from this machine.
    if (scheme == "http://" && host != "127.0.0.1" && host != "localhost" && host != "[::1]") return "";
    if (port.empty()) port = std::to_string(kDefaultPort);
    // A host with the path /lists/ and no port comes out as the host, :3002 and /lists.
    return scheme + host + ":" + port + path;
}

// The first match wins. The JSON object yields its keys in sorted order, so a code listed under
// tiers 2 and 4 gets 2.
int CodesConfig::holidayTier(const std::string& code) const {
    for (const auto& [tier, c] : holidayCodes)
        if (c == code) return tier;
    return 0;
}
