#pragma once

namespace engine {
class SceneManager;
}

// The mini-games' content: the seven object templates of the 2D story, the story object of the 3D
// swap-three game, and the five-by-five game's story scene "Assets/Scenes/AdScene".
void registerMiniGameScenes(engine::SceneManager& scenes);
