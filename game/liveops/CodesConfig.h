#pragma once
#include <string>
#include <utility>
#include <vector>

// What an install knows of its gift codes: the streamer codes, the holiday codes by tier and the address
// of the promo-code list server. None of it is built into the game: it is the file "codes.json" beside
// the save, or else in the content folder. A part that is missing or does not read leaves its feature
// unconfigured, and the log says why.
//
//   {"promoServer": "https://codes.example.com",          port 3002 unless the address names one
//    "holidayCodes": {"1": ["..."], "2": ["...", "..."], ... "5": ["..."]},
//    "streamerCodes": ["...", ...]}
class CodesConfig {
public:
    static constexpr int kDefaultPort = 3002;
    static constexpr int kHolidayTiers = 5;

    // Read once per run, at the first use.
    static const CodesConfig& get();
    // Reads the file at path; a missing file leaves everything unconfigured.
    static CodesConfig load(const std::string& path);
    // The list server's base address, with its port, without a final "/"; "" when the address is not
    // one to fetch codes from (only https leaves the device; plain http only to this machine).
    static std::string serverAddress(const std::string& address);

    std::vector<std::string> streamerCodes;
    std::vector<std::pair<int, std::string>> holidayCodes;  // tier, code
    std::string promoServer;

    // The tier of a configured holiday code; 0 for any other text.
    int holidayTier(const std::string& code) const;

};
