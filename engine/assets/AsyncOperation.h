#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {
template <class T>
struct OperationState {
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    float percentComplete = 0;  // moves to 1 as it finishes
    T result{};
    std::string error;
    std::vector<std::function<void()>> completed;
    void finish(AsyncOperationStatus st, T value = {}, std::string err = {}) {
        if (done) return;
        status = st;
        percentComplete = 1;
        result = std::move(value);
        error = std::move(err);
        done = true;
        auto cbs = std::move(completed);
        completed.clear();
        for (auto& cb : cbs) cb();
    }
};
}  // namespace detail

// A pending operation of the asset catalog. Copies share the operation.
template <class T>
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::OperationState<T>> s) : s_(std::move(s)) {}

    bool IsValid() const { return s_ && !s_->released; }
    bool IsDone() const { return s_ && s_->done; }
    AsyncOperationStatus Status() const { return s_ ? s_->status : AsyncOperationStatus::None; }
    // The part done, 0 to 1.
    float PercentComplete() const { return s_ ? s_->percentComplete : 0; }
    const T& Result() const {
        static const T empty{};
        return s_ ? s_->result : empty;
    }
    const std::string& Error() const {
        static const std::string none;
        return s_ ? s_->error : none;
    }
    // Runs once the operation has finished (at once if it already has).
    // The waiting callback holds the operation weakly, so one that never ends is not kept alive by it.
    void onCompleted(std::function<void(const AsyncOperationHandle&)> fn) const {
        if (!s_) return;
        if (s_->done) {
            fn(*this);
            return;
        }
        std::weak_ptr<detail::OperationState<T>> weak = s_;
        s_->completed.push_back([fn = std::move(fn), weak] {
            if (auto st = weak.lock()) fn(AsyncOperationHandle(st));
        });
    }
    void release() {
        if (s_) s_->released = true;
    }
    detail::OperationState<T>* state() const { return s_.get(); }

private:
    std::shared_ptr<detail::OperationState<T>> s_;
};

}  // namespace engine
