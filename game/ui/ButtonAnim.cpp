/*
 * Starts an endless loop on enabling that wakes once a real-time second.
 */
#include "game/ui/ButtonAnim.h"

void ButtonAnim::OnEnable() { StartCoroutine(beat()); }

engine::Routine ButtonAnim::beat() {
    for (;;) co_await engine::WaitForSecondsRealtime(1);
}
