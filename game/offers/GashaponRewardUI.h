#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GList.h"
#include "game/ui/BaseSprite.h"

class GashaponRewardInfo;

// The result of a draw: the first prize large in "single", the four others of a five-draw in the
// list. A second after it opens the prizes turn over, the list's 0.2 s apart; a duplicate furniture
// then turns into its pieces ("single2"). Once the reveal is over a tap (or the back key) flies every
// prize to its counter, and the window closes 0.8 s later, running the opener's action once.
class GashaponRewardUI : public BaseSprite {
public:
    static constexpr const char* kEffect = "Gashapon/FX_Niudan";
    static constexpr float kRevealDelay = 1;
    static constexpr float kListDelay = 0.5f;
    static constexpr float kListStep = 0.2f;
    static constexpr float kConvertAfterFive = 1.5f;
    static constexpr float kConvertAfterOne = 0.5f;
    static constexpr float kPieceDelay = 0.5f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.8f;

    // Cell "state": turned down, then what the prize turned out to be.
    enum State { Hidden = 0, Shown = 1, NewFurniture = 2, Pieces = 3 };

    GashaponRewardUI(std::vector<const GashaponRewardInfo*> infos, bool isNewFurn, std::function<void()> callback);

    // Fills a cell with a prize, turned down.
    void ShowItem(engine::GObject* cell, const GashaponRewardInfo& info);
    void Reveal();
    // The tap on the mask once the reveal is over.
    void FlyOut();
    // Over, and a tap flies the prizes out.
    bool revealed() const { return _revealed; }
    void dispose() override;

    engine::Ref<engine::GObject> mask;
    engine::Ref<engine::GList> list;
    engine::Ref<engine::GComponent> single, single2;
    bool isFive = false;
    int pieceNum = 0;
    int itemShowIndex = 0;

private:
    void onCreated();
    void convert();
    void finish();
    void fly(engine::GObject* cell, engine::Vector2 to);
    int stateOf(const GashaponRewardInfo& info, bool first) const;

    std::vector<const GashaponRewardInfo*> _infos;
    bool _isNewFurn = false;
    std::function<void()> _callback;
    bool _revealed = false;
    bool _flying = false;
};
