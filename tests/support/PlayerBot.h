#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

class Chip;
class Item;
class Task;

namespace testing_support {

// Plays the game as a person would: it looks at what the screens and the board show and acts only
// through the engine's input (taps, drags) and by waiting. Each step is one decision: a popup's
// button, a delivery, a merge, a tap on a source, or a wait for energy.
class PlayerBot {
public:
    explicit PlayerBot(engine::App& app) : app_(app) {}

    // One decision and its input; false when nothing useful could be done.
    bool step();
    // Steps until done() holds; false when it never does within maxSteps or the bot got stuck.
    bool playUntil(const std::function<bool()>& done, int maxSteps);

    int steps() const { return steps_; }
    int merges() const { return merges_; }
    int drops() const { return drops_; }
    int deliveries() const { return deliveries_; }
    double waitedSeconds() const { return waited_; }
    // What the last step did, for failure messages.
    const std::string& lastAction() const { return last_; }

private:
    bool decide();
    // While the tutorial runs: what its popup or hand asks for, else a wait for its next step.
    bool followTutorial();
    bool handlePopups();
    bool onRoomScreen();
    bool onBoardScreen();
    // Delivers what can be delivered from the board's task list.
    bool deliverFromBoard();
    bool produce();
    bool makeRoom();
    bool waitForEnergy();

    bool tapButton(const engine::GameObject* go, const std::string& what);
    void dragChip(Chip* from, Chip* onto);
    void dragChipToCell(Chip* from, int cell);
    void wait(double seconds);
    void settle(double seconds);

    // Items still missing for the active story tasks, by item, after what the board holds.
    std::vector<std::pair<Item*, int>> shortfall() const;

    engine::App& app_;
    int steps_ = 0;
    int merges_ = 0;
    int drops_ = 0;
    int deliveries_ = 0;
    int idle_ = 0;
    double waited_ = 0;
    std::string last_;
};

}  // namespace testing_support
