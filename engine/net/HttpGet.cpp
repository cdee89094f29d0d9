/*
 * Drives one libcurl transfer from repeated poll() calls. The constructor puts an easy handle into
 * a multi handle of its own; each poll() lets curl do what it can at once, and collect() appends
 * arriving bytes to body_. Every ending goes through finish(), which records the outcome and frees
 * the handles, so later polls only report that the request is over.
 */
#include "engine/net/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Time.h"

namespace engine {

namespace {
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Any other count would make curl abort the transfer with a write error.
    return size * count;
}
}  // namespace

HttpGet::HttpGet(std::string url, double timeoutSeconds)
    : url_(std::move(url)), deadline_(Time::realtimeSinceStartupAsDouble() + timeoutSeconds) {
    globalInit();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        finish(Outcome::NetworkError, "the HTTP library could not start a request");
        return;
    }
    easy_ = easy;
    multi_ = multi;
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collect);
    // curl keeps this address for the whole transfer, so the object must stay where it is.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body_);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // libcurl reads 0 as no time limit, so zero or less becomes 1 ms; 2.5 seconds become 2500.
    long ms = timeoutSeconds <= 0 ? 1 : static_cast<long>(timeoutSeconds * 1000);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    curl_multi_add_handle(multi, easy);
}

HttpGet::~HttpGet() {
    cleanup();
}

void HttpGet::cleanup() {
    // The easy handle leaves the multi handle before either is freed. Nulling both afterwards lets
    // the destructor run this again after finish().
    if (multi_ && easy_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    easy_ = multi_ = nullptr;
}

void HttpGet::finish(Outcome outcome, std::string error) {
    outcome_ = outcome;
    error_ = std::move(error);
    cleanup();
}

bool HttpGet::poll() {
    if (outcome_ != Outcome::Pending) return true;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    CURLMcode mc = curl_multi_perform(multi, &running);
    if (mc != CURLM_OK) {
        finish(Outcome::NetworkError, curl_multi_strerror(mc));
        return true;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURLcode code = msg->data.result;
        if (code == CURLE_OPERATION_TIMEDOUT) {
            finish(Outcome::TimedOut, "the request timed out");
        } else if (code != CURLE_OK) {
            finish(Outcome::NetworkError, curl_easy_strerror(code));
        } else {
            curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status_);
            if (status_ >= 400)
                finish(Outcome::HttpError, "HTTP status " + std::to_string(status_));
            else
                finish(Outcome::Done, "");
        }
        // finish() has freed the multi handle, so the loop must not ask it for another message.
        return true;
    }
    // Checked last, so a transfer that completes in this same poll counts as completed even past
    // the deadline.
    if (Time::realtimeSinceStartupAsDouble() >= deadline_) {
        finish(Outcome::TimedOut, "the request timed out");
        return true;
    }
    return false;
}

}  // namespace engine
