#pragma once

class UIController;

// The main scene's canvas UI: the UI camera, the canvas "Canvas" with the screens "GameUI" and
// "RoomUI", every popup (inactive, each sliding on its "Tween" child), the splash on top, and the
// UIController that registers them. Returns the controller so the scene can add to its lists.
UIController* buildMainCanvas();
