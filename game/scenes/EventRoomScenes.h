#pragma once

namespace engine {
class SceneManager;
}

// The event rooms: "Event_1" (the birthday party) at build index 14 and "Event_2" (the garden party) at
// 15, each with one piece per build task of its event, the piece's event-coin price beside its badge.
void registerEventRoomScenes(engine::SceneManager& scenes);
