#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The device's own dialogs: the publisher SDK's exit question, the platform's notices. One shows at a
// time, drawn above everything the game draws (the canvas and the toolkit alike), and while it shows
// it takes every tap and the back key, so nothing under it reacts. Texts are keys, turned into the
// player's language when drawn; a message may carry "{0}"-style arguments filled in after that.
class SystemDialog {
public:
    struct Choice {
        std::string caption;
        std::function<void()> action;  // runs after the dialog has closed
    };
    struct Request {
        std::string title;
        std::string message;
        std::vector<std::string> messageArgs;
        std::vector<Choice> choices;  // left to right
        int backChoice = -1;          // what the back key chooses; -1: the back key does nothing
    };

    // Shows the dialog, or queues it behind the ones already waiting. Its id, for Close.
    static int Show(Request request);
    static bool IsShown();
    // The dialog is showing or waiting.
    static bool IsOpen(int id);
    // The dialog that shows now, or null.
    static const Request* Current();
    // Takes a dialog away (or out of the queue) without choosing anything.
    static void Close(int id);
    // Chooses one of the shown dialog's choices, as a tap on it does.
    static void Choose(int choice);

    // Texts through the game's translation table; the key itself while none is set.
    static void SetTranslator(std::function<std::string(const std::string&)> translate);
    static std::string Translate(const std::string& key);
    static std::string TitleText(const Request& request);
    static std::string MessageText(const Request& request);

    // Where the parts lie on the design canvas (origin bottom-left).
    struct Layout {
        Rect panel, title, message;
        std::vector<Rect> choices;
    };
    static Layout LayoutOf(const Request& request);

    static constexpr Color kShade{0, 0, 0, 0.6f};
    static constexpr Color kPanel{0.97f, 0.97f, 0.98f};
    static constexpr Color kInk{0.15f, 0.15f, 0.18f};
    static constexpr Color kChoice{0.22f, 0.46f, 0.78f};
    static constexpr Color kChoiceText{1, 1, 1};
    static constexpr int kTitleSize = 52, kMessageSize = 38, kChoiceSize = 44;

    struct State;
};

}  // namespace engine
