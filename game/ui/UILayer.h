#pragma once

// The layers of package windows under the toolkit's root; the value is the layer's index among the
// root's children. Every package window of the game goes on Sprite; the others are for script modules.
enum class UILayer { Sprite = 0, Window = 1, Top = 2, Guide = 3 };
