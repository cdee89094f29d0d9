/*
 * Queues modal dialogs and turns taps and the back key into choices for the front one. Show
 * appends an entry; each frame processInput reads the raw input sets, takes the pointer and Escape
 * away from later readers, and calls Choose, which removes the entry and runs its action. Hit
 * testing uses the rectangles of LayoutOf. Texts stay keys in the queue and go through Translate
 * each time they are asked for.
 */
#include "engine/device/SystemDialog.h"

#include <deque>
#include <utility>

#include "engine/canvas/Canvas.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/text/CompositeFormat.h"

namespace engine {

namespace {
// After the engine's input step (order -100) and before the canvas event system (-50) and the
// toolkit (-40), so what the dialog takes never reaches them.
constexpr int kHookOrder = -90;
constexpr float kPanelWidth = 920, kPanelHeight = 700;
constexpr float kChoiceHeight = 130, kChoiceGap = 40, kMargin = 50;
}  // namespace

struct SystemDialog::State {
    State();
    struct Entry {
        int id;
        Request request;
    };
    std::deque<Entry> dialogs;  // the front one shows
    int nextId = 1;
    int pressed = -2;  // the choice under the finger when it went down (-1 none); -2: no press of ours
    std::function<std::string(const std::string&)> translate;
    int hook = 0;
    void processInput();
};

namespace {
SystemDialog::State& s() { return App::statics<SystemDialog::State>(); }

int choiceAt(const SystemDialog::Request& request, Vector2 point) {
    const auto layout = SystemDialog::LayoutOf(request);
    for (std::size_t i = 0; i < layout.choices.size(); ++i)
        if (layout.choices[i].Contains(point)) return static_cast<int>(i);
    return -1;
}
}  // namespace

SystemDialog::State::State() {
    Input::mousePosition();  // the engine's input state first, so its step runs before ours
    hook = App::current().addFrameHook(FrameStage::Input, [this] { processInput(); }, kHookOrder);
}

void SystemDialog::State::processInput() {
    auto& input = App::statics<Input::State>();
    // While nothing shows, no press is ours. A finger that went down before the dialog appeared
    // leaves pressed at -2, so lifting it over a choice picks nothing.
    if (dialogs.empty()) {
        pressed = -2;
        return;
    }
    const Request& request = dialogs.front().request;
    if (input.down.count(KeyCode::Escape)) {
        // Erased even when backChoice is -1, so later readers of GetKeyDown don't act on the key
        // behind the dialog.
        input.down.erase(KeyCode::Escape);
        if (request.backChoice >= 0) {
            Choose(request.backChoice);
            // Choose may have popped the entry that request refers to, so request must not be used
            // after it.
            return;
        }
    }
    const bool down = input.buttonsDown.count(0) > 0, up = input.buttonsUp.count(0) > 0;
    if (down) pressed = choiceAt(request, input.pointer);
    // A press that misses the choices stores -1, which still differs from -2, so the pointer stays
    // taken until the finger lifts.
    if (down || up || pressed != -2) Input::TakePointer();
    if (up && pressed != -2) {
        const int at = choiceAt(request, input.pointer);
        const int was = pressed;
        // Reset before Choose, whose action may show another dialog.
        pressed = -2;
        // A tap counts only when it ends on the choice where it began; sliding off cancels it.
        if (at >= 0 && at == was) Choose(at);
    }
}

int SystemDialog::Show(Request request) {
    auto& st = s();
    const int id = st.nextId++;
    // The texts are read here because the next line moves request away.
    Log::Info("dialog: " + TitleText(request) + ": " + MessageText(request));
    st.dialogs.push_back({id, std::move(request)});
    return id;
}

bool SystemDialog::IsShown() { return !s().dialogs.empty(); }

bool SystemDialog::IsOpen(int id) {
    for (const auto& e : s().dialogs)
        if (e.id == id) return true;
    return false;
}

// The pointer survives a Show, since push_back on a deque keeps references valid, but not a Choose
// or Close that removes an entry.
const SystemDialog::Request* SystemDialog::Current() {
    auto& st = s();
    return st.dialogs.empty() ? nullptr : &st.dialogs.front().request;
}

void SystemDialog::Close(int id) {
    auto& d = s().dialogs;
    for (auto it = d.begin(); it != d.end(); ++it)
        if (it->id == id) {
            // Only the front dialog can own a press, and the next one must not inherit it. Closing
            // a waiting dialog leaves the press alone.
            if (it == d.begin()) s().pressed = -2;
            d.erase(it);
            return;
        }
}

void SystemDialog::Choose(int choice) {
    auto& st = s();
    if (st.dialogs.empty()) return;
    const auto& choices = st.dialogs.front().request.choices;
    // An index outside the choices is ignored and the dialog stays.
    if (choice < 0 || choice >= static_cast<int>(choices.size())) return;
    // Copied out because pop_front destroys the entry holding it. The action then runs with the
    // dialog already gone, so it can safely call Show or Choose.
    auto action = choices[static_cast<std::size_t>(choice)].action;
    Log::Info("dialog: " + Translate(choices[static_cast<std::size_t>(choice)].caption));
    st.dialogs.pop_front();
    if (action) action();
}

void SystemDialog::SetTranslator(std::function<std::string(const std::string&)> translate) {
    s().translate = std::move(translate);
}

std::string SystemDialog::Translate(const std::string& key) {
    auto& t = s().translate;
    return t ? t(key) : key;
}

std::string SystemDialog::TitleText(const Request& request) { return Translate(request.title); }

std::string SystemDialog::MessageText(const Request& request) {
    std::string text = Translate(request.message);
    // Without arguments formatting is skipped, so braces in the text stay as written.
    if (request.messageArgs.empty()) return text;
    std::vector<FormatArg> args(request.messageArgs.begin(), request.messageArgs.end());
    std::string out;
    // a translation whose arguments do not fit still says something
    return TryFormat(text, args, out) ? out : text;
}

// Measured up from the panel's bottom edge, the choices span 50 to 180, the message 210 to 550 and
// the title 570 to 650.
SystemDialog::Layout SystemDialog::LayoutOf(const Request& request) {
    Layout l;
    const float cx = Canvas::kDesignWidth / 2, cy = Canvas::kDesignHeight / 2;
    l.panel = {cx - kPanelWidth / 2, cy - kPanelHeight / 2, kPanelWidth, kPanelHeight};
    const float inner = kPanelWidth - 2 * kMargin;
    l.title = {l.panel.x + kMargin, l.panel.yMax() - kMargin - 80, inner, 80};
    const float choicesTop = l.panel.y + kMargin + kChoiceHeight;
    l.message = {l.panel.x + kMargin, choicesTop + 30, inner, l.title.y - 20 - (choicesTop + 30)};
    const int n = static_cast<int>(request.choices.size());
    if (n > 0) {
        // The choices share the inner width of 820 equally: two get (820 - 40) / 2 = 390 each,
        // starting 50 and 480 from the panel's left edge. The n > 0 test also keeps this from
        // dividing by zero.
        const float width = (inner - kChoiceGap * static_cast<float>(n - 1)) / static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            l.choices.push_back({l.panel.x + kMargin + static_cast<float>(i) * (width + kChoiceGap),
                                 l.panel.y + kMargin, width, kChoiceHeight});
    }
    return l;
}

}  // namespace engine
