/*
 * Plays the result of a draw as a chain of timed steps and grants nothing itself. onCreated fills
 * the cells turned down and schedules Reveal, which turns them over and schedules convert. convert
 * plays the piece transition for a duplicate and ends in finish, which sets _revealed and unlocks
 * the mask. Only then does FlyOut act: it sends the cells to their counters and schedules dispose,
 * which runs the callback.
 */
#include "game/offers/GashaponRewardUI.h"

#include <string>
#include <utility>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/GLoader3D.h"
#include "engine/toolkit/Transition.h"
#include "game/board/Item.h"
#include "engine/text/CompositeFormat.h"
#include "game/core/AudioController.h"
#include "game/core/L.h"
#include "game/minigames/ADPlayUtils.h"
#include "game/offers/GashaponRewardInfo.h"
#include "game/offers/GashaponUI.h"
#include "game/offers/GashaponVo.h"
#include "game/ui/PackageParts.h"

using package_parts::childOf;
using package_parts::setPage;
using package_parts::setText;

// The window keeps pointers to the prizes, so they must outlive it.
GashaponRewardUI::GashaponRewardUI(std::vector<const GashaponRewardInfo*> infos, bool isNewFurn,
                                   std::function<void()> callback)
    : isFive(infos.size() == 5), _infos(std::move(infos)), _isNewFurn(isNewFurn), _callback(std::move(callback)) {
    const GashaponRewardInfo* first = _infos.empty() ? nullptr : _infos.front();
    // pieceNum stays 0 unless the first prize is furniture the player already had. Later steps
    // take a value above 0 as the sign of a duplicate.
    if (first && first->gashaType == GashaponRewardType::Furniture && !_isNewFurn) pieceNum = first->piecePrice;
    CreateUI(
        "Gashapon", "GashaponReward", [this](const std::any&) { onCreated(); }, true);
}

void GashaponRewardUI::onCreated() {
    engine::GComponent* view = mainView.get();
    mask = view->GetChild("mask");
    if (mask) {
        // Taps are blocked until finish turns the mask on. The back key does not pass through the
        // mask, so FlyOut tests _revealed as well.
        mask->setTouchable(false);
        mask->onClick.Add([this] { FlyOut(); });
    }
    ADPlayUtils::BindBackKey(this, [this] { FlyOut(); });
    if (AudioController* audio = AudioController::instance()) AudioController::play(audio->gashaponSound3.get());
    if (auto* effect = dynamic_cast<engine::GLoader3D*>(childOf(view->GetChild("effect"), "3DLoader")))
        if (engine::GameObject* tpl = engine::AssetCatalog::LoadTemplateBlocking(kEffect)) {
            engine::GameObject* copy = engine::Instantiate(tpl);
            // The template is released only after the copy has been made from it.
            engine::AssetCatalog::ReleaseAsset(static_cast<const void*>(tpl));
            copy->transform().localScale = {100, 100, 100};
            effect->SetWrapTarget(copy, false, 1, 1);
        }
    engine::GObject* s1 = view->GetChild("single");
    single = s1 ? s1->asCom() : nullptr;
    engine::GObject* s2 = view->GetChild("single2");
    single2 = s2 ? s2->asCom() : nullptr;
    engine::GObject* l = view->GetChild("list");
    list = l ? l->asList() : nullptr;
    if (engine::GObject* desc = view->GetChild("desc")) desc->setVisible(false);
    if (!_infos.empty() && single) ShowItem(single.get(), *_infos.front());
    if (isFive) {
        setPage(view, "isFive", 1);
        if (list) {
            list->itemRenderer = [this](int index, engine::GObject* cell) {
                // The first prize sits in "single", so cell 0 shows prize 1 and cell 3 shows prize
                // 4.
                if (index + 1 < static_cast<int>(_infos.size())) ShowItem(cell, *_infos[index + 1]);
            };
            list->setNumItems(4);
        }
    } else if (list) {
        list->setNumItems(0);
    }
    if (pieceNum > 0) setText(childOf(single2.get(), "num"), std::to_string(pieceNum));
    if (single2) single2->setVisible(pieceNum > 0);
    doOnce(kRevealDelay, [this](const std::any&) { Reveal(); });
}

void GashaponRewardUI::ShowItem(engine::GObject* cell, const GashaponRewardInfo& info) {
    setPage(cell, "state", Hidden);
    if (info.gashaType == GashaponRewardType::Furniture) {
        const std::string icon = info.GetIcon();
        if (icon.empty())
            engine::Log::Error("不存在 " + info.furnTaskId + " 的第 " + std::to_string(info.furnIndex + 1) + " 家具");
        package_parts::showPicture(childOf(cell, "furn"), icon);
        setText(childOf(cell, "num"), "");
        return;
    }
    package_parts::showItem(childOf(cell, "item"), info.item);
    const bool minutes = info.item && (info.item->type == ItemType::InfiniteEnergy ||
                                       info.item->type == ItemType::InfiniteEnergy2);
    // Infinite energy is shown as minutes, five per unit: a count of 3 reads 15, matching the 900
    // seconds that grant adds.
    setText(childOf(cell, "num"), minutes ? engine::Format(L::s("{0}分钟"), info.count * 5) : std::to_string(info.count));
}

int GashaponRewardUI::stateOf(const GashaponRewardInfo& info, bool first) const {
    if (info.gashaType != GashaponRewardType::Furniture) return Shown;
    // Only the first prize can be furniture the draw found new; whatever else was furniture is shown.
    if (!first) return Shown;
    return _isNewFurn ? NewFurniture : Pieces;
}

void GashaponRewardUI::Reveal() {
    if (hasDispose) return;
    if (!_infos.empty()) setPage(single.get(), "state", stateOf(*_infos.front(), true));
    if (!isFive) {
        doOnce(kConvertAfterOne, [this](const std::any&) { convert(); });
        return;
    }
    // The four list steps are over at most 0.5 + 4 × 0.2 = 1.3 seconds after Reveal, ahead of the
    // conversion at 1.5 seconds.
    doOnce(kListDelay, [this](const std::any&) {
        itemShowIndex = 0;
        doNum(kListStep, 4, [this](const std::any&) {
            if (list && itemShowIndex < list->numItems() && itemShowIndex + 1 < static_cast<int>(_infos.size()))
                setPage(list->GetChildAt(itemShowIndex), "state", stateOf(*_infos[itemShowIndex + 1], false));
            ++itemShowIndex;
        });
    });
    doOnce(kConvertAfterFive, [this](const std::any&) { convert(); });
}

void GashaponRewardUI::convert() {
    if (pieceNum <= 0) {
        finish();
        return;
    }
    doOnce(kPieceDelay, [this](const std::any&) {
        engine::Transition* t0 = mainView ? mainView->GetTransition("t0") : nullptr;
        // A view without this transition must still reach finish; otherwise _revealed would stay
        // false and neither a tap nor the back key could close the window.
        if (!t0) {
            finish();
            return;
        }
        // The transition may end after the window is gone, so the token is checked before this is
        // touched.
        t0->Play([token = aliveToken(), this] {
            if (!token.expired()) finish();
        });
    });
}

void GashaponRewardUI::finish() {
    if (hasDispose) return;
    _revealed = true;
    if (mask) mask->setTouchable(true);
    if (engine::GObject* desc = mainView->GetChild("desc")) desc->setVisible(true);
}

void GashaponRewardUI::FlyOut() {
    // _flying keeps a second tap from starting the flights and the closing timer again.
    if (!_revealed || _flying || hasDispose) return;
    _flying = true;
    // Closing has its own timer of 0.8 seconds, which leaves the 0.5 second flights time to
    // arrive.
    doOnce(kCloseSeconds, [this](const std::any&) { dispose(); });
    engine::GComponent* view = mainView.get();
    if (engine::GObject* desc = view->GetChild("desc")) desc->setVisible(false);
    if (pieceNum <= 0) {
        if (!_infos.empty()) fly(single.get(), GashaponUI::GetFlyPos(*_infos.front()));
        if (single2) single2->setVisible(false);
    } else {
        // A duplicate was paid in pieces, so the piece cell flies to the piece counter and the
        // furniture cell is just hidden.
        fly(single2.get(), GashaponUI::GetFlyPos(ItemType::GashaponPiece));
        if (single) single->setVisible(false);
    }
    if (engine::GObject* n5 = view->GetChild("n5")) n5->setVisible(false);
    if (!list) return;
    const std::vector<engine::GObject*> cells = list->children();  // each flight takes its cell out
    for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i)
        if (i + 1 < static_cast<int>(_infos.size())) fly(cells[i], GashaponUI::GetFlyPos(*_infos[i + 1]));
}

void GashaponRewardUI::fly(engine::GObject* cell, engine::Vector2 to) {
    package_parts::flyOut(mainView.get(), cell, to, kFlySeconds);
}

void GashaponRewardUI::dispose() {
    if (hasDispose) return;
    BaseSprite::dispose();
    ADPlayUtils::UnbindBackKey(this);
    if (!_callback) return;
    // The callback is moved to a local and the member cleared before the call, so it runs at most
    // once and does not rely on the member while running.
    auto once = std::move(_callback);
    _callback = nullptr;
    once();
}
