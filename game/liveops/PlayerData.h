#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace Tournaments {

class ActiveTournament;

// One row of a ranking, made when the ranking is asked for: a bot's, or the player's.
class PlayerData {
public:
    PlayerData(std::function<std::string()> nameGetter, int score, std::function<void()> editor, bool isMine);
    virtual ~PlayerData() = default;
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Raised by OnChanged: the row's name changed.
    engine::Event<> Changed;

    std::string Name() const { return _nameGetter ? _nameGetter() : std::string(); }
    int Score = 0;
    std::function<void()> EditMethod;  // the rename; only the player's row has one
    bool IsMine = false;
    // 0 for the player; a bot's is 1 to 7, the same for the same name.
    int AvatarId = 0;

    // |h mod 7| + 1 for h the 32-bit hash of the name.
    int GetNameHash() const;
    virtual void OnChanged() { Changed.Invoke(); }

private:
    std::function<std::string()> _nameGetter;
};

// The player's row: its name follows renames of the tournament.
class LocalPlayer : public PlayerData {
public:
    explicit LocalPlayer(const std::shared_ptr<ActiveTournament>& tournament);

private:
    engine::Subscription renamed_;
};

}  // namespace Tournaments
