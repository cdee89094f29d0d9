#include "game/offers/GashaponUI.h"

#include "game/board/Item.h"

engine::Vector2 GashaponUI::GetFlyPos(ItemType type) {
    const auto& st = s();
    switch (type) {
        case ItemType::Coin:
            return st.coin;
        case ItemType::GashaponTicket:
            return st.ticket;
        case ItemType::GashaponPiece:
            return st.piece;
        default:
            return Item::isCurrency(type) ? st.other : st.exchange;
    }
}

void GashaponUI::recordFlyPositions(engine::Vector2 coin, engine::Vector2 ticket, engine::Vector2 piece,
                                    engine::Vector2 otherCurrency, engine::Vector2 exchangeButton) {
    auto& st = s();
    if (st.recorded) return;
    st.recorded = true;
    const engine::Vector2 left(50, 0);
    st.coin = coin - left;
    st.ticket = ticket - left;
    st.piece = piece - left;
    st.other = otherCurrency - left;
    st.exchange = exchangeButton;
}
