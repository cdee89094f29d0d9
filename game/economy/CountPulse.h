#pragma once

namespace engine {
class Text;
}

// The little jump of a counting text at each step: from 1.2 back to 1 in `seconds` of real time.
void pulseCount(engine::Text* text, float seconds);
