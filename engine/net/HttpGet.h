#pragma once
#include <memory>
#include <string>

namespace engine {

// One HTTP GET that runs beside the frame loop: poll() moves it on without blocking, once a frame.
// The time-out counts the App's real time (virtual in tests), so a wait of seconds costs a test
// nothing; the transfer itself is bounded by the same time on the wall clock as well.
class HttpGet {
public:
    enum class Outcome { Pending, Done, NetworkError, HttpError, TimedOut };

    HttpGet(std::string url, double timeoutSeconds);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // True once the request has ended, one way or another.
    bool poll();

    Outcome outcome() const { return outcome_; }
    bool ok() const { return outcome_ == Outcome::Done; }
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    // What went wrong, in words, for a request that failed.
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    void finish(Outcome outcome, std::string error);
    void cleanup();

    std::string url_;
    double deadline_;
    Outcome outcome_ = Outcome::Pending;
    long status_ = 0;
    std::string body_;
    std::string error_;
    void* multi_ = nullptr;
    void* easy_ = nullptr;
};

}  // namespace engine
