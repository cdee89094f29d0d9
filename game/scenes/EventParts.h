#pragma once

class EventController;
class TimerController;
class UIController;

// The event controller's parts of the main scene: its two countdowns, registered with the timers, the
// event button's label and countdown, and the room screen's objects that switch with the event room.
void buildEventParts(EventController* events, TimerController* timers, UIController* ui);
