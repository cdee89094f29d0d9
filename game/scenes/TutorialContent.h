#pragma once

class RoomUI;
class TutorialController;
class UIController;

// The tutorial's hand, overlay and character popup on the main canvas, and its steps, which point at the
// room screen's play button, the board and the task popup.
void buildTutorial(TutorialController* tutorial, UIController* ui, RoomUI* room);
