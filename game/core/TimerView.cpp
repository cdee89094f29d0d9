/*
 * Copies the bound timer's remaining time into the text, if both exist.
 */
#include "game/core/TimerView.h"

#include "game/core/Tools.h"

void TimerView::Setup(Timer* timer) {
    _timer = timer;
    Refresh();
}

void TimerView::Refresh() {
    if (!_timer || !_text) return;
    _text->text = Tools::getTimeStr(_timer->timer);
}
