/*
 * Builds the players of a ranking and gives each an avatar number. The name is read through a
 * getter at each request, so LocalPlayer shows the tournament's current user name and raises
 * Changed on a rename.
 */
#include "game/liveops/PlayerData.h"

#include <cstdint>
#include <cstdlib>

#include "game/liveops/ActiveTournament.h"

namespace Tournaments {

namespace {
// FNV-1a: the same number for the same name on every run and machine.
std::int32_t hash32(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}
}  // namespace

PlayerData::PlayerData(std::function<std::string()> nameGetter, int score, std::function<void()> editor, bool isMine)
    : Score(score), EditMethod(std::move(editor)), IsMine(isMine), _nameGetter(std::move(nameGetter)) {
    AvatarId = isMine ? 0 : GetNameHash();
}

// The remainder is taken before abs: it lies between -6 and 6, so abs cannot overflow. A hash of
// -2147483648 leaves -2 and gives 3.
int PlayerData::GetNameHash() const { return std::abs(hash32(Name()) % 7) + 1; }

// Weak pointers keep the row from holding the tournament alive; once it is gone, the name is empty
// and the rename does nothing.
LocalPlayer::LocalPlayer(const std::shared_ptr<ActiveTournament>& tournament)
    : PlayerData(
          [weak = std::weak_ptr<ActiveTournament>(tournament)] {
              auto t = weak.lock();
              return t ? t->UserName() : std::string();
          },
          tournament ? tournament->PlayerScore() : 0,
          [weak = std::weak_ptr<ActiveTournament>(tournament)] {
              if (auto t = weak.lock()) t->EditPlayerName();
          },
          true) {
    if (tournament) renamed_ = tournament->UserNameChanged.Subscribe([this] { OnChanged(); });
}

}  // namespace Tournaments
