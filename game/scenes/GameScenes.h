#pragma once

namespace engine {
class SceneManager;
}

// The build settings of the game: the boot scene (0), the start-up scene (1) and the main scene, and the
// templates the catalog serves.
void registerGameScenes(engine::SceneManager& scenes);

void buildBootScene();
void buildStartupScene();
void buildMainScene();
