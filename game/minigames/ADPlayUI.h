#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/minigames/ADPlaySwapBoard.h"
#include "game/minigames/ADPlay_3.h"

// The 3D swap-three mini-game: item "ADPlayUI" of the package "ADPlayUI", over a story object made
// from its template before the window. Each target line plays the story's next step; the next board
// follows 2 s after the line, whatever the story does.
class ADPlayUI : public ADPlaySwapBoard {
public:
    static constexpr const char* kStory = "Assets/ZQ/_Resources/Prefab/ADPlay/Story.prefab";
    static constexpr float kNextBoardSeconds = 2;

    ADPlayUI();

    engine::Ref<engine::GameObject> scene;
    engine::Ref<ADPlay_3> stroy;

    void StepStory() override;
    void Destroy() override;

protected:
    void OnBoardBuilt() override;
    void OnTargetLine() override;

private:
    void StoryLoaded(engine::GameObject* tpl);
};
