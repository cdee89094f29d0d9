#pragma once
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/sdk/AnalyticsEvent.h"
#include "engine/time/DateTime.h"

namespace engine {

class App;

// What the player would have sent to the outside services, one JSON object per line:
//   {"kind":"statistics"|"analytics"|"attribution","name":...,"params":{...},"time":"yyyy-MM-dd HH:mm:ss"}
// and the local notifications scheduled ("notification", "schedule" with id, title, text, delay and
// due) and dropped ("notification", "cancel").
// Analytics lines keep their parameters' kinds (numbers, texts, true/false) and carry "count" when the
// event has one; the time is UTC. Lines are appended and flushed one by one, so a crash keeps all but
// the line being written. A file that cannot be opened is reported once and the log stays silent.
class EventLog {
public:
    explicit EventLog(std::string path);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // "events.jsonl" in the folder of the save file.
    static std::string PathBeside(const std::string& savePath);

    bool ok() const { return out_.is_open() && out_.good(); }
    const std::string& path() const { return path_; }

    void writeStatistics(std::string_view name, const std::map<std::string, std::string>& params, DateTime time);
    void writeAnalytics(const AnalyticsEvent& event, DateTime time);
    void writeAttribution(std::string_view name, DateTime time);

    // Writes every statistics, analytics and attribution event of the running App from now on, at the
    // UTC clock's time; listeners already on the stand-ins go on being called. detach (or the end of
    // this log) restores them.
    void attach();
    void detach();

private:
    void writeLine(const std::string& line);

    std::string path_;
    std::ofstream out_;
    App* attachedTo_ = nullptr;
    std::function<void()> restore_;
};

}  // namespace engine
