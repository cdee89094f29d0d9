#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/IParametricWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Item;
class ItemsInfoPanel;

// The item information popup: the name of the item's kind, its chain's description, every level of
// the chain with the levels the player knows, the way to the source finder, and for the tournament
// rewards what they hold. Opened through Window<Item*, InfoPopup>, or by name for the selected chip.
class InfoPopup : public engine::Behaviour, public IParametricWindow<Item*> {
public:
    // The names shown for item kinds, by ItemType member name, in the order they were written.
    static const std::vector<std::pair<std::string, std::string>>& names();
    static const std::map<std::string, std::string>& GetNameDic();
    // The title both information windows show for a kind: its name, translated; none without one.
    static const std::string* nameOf(const std::string& memberName);

    // A level is known (shown with its picture) in both information windows: the item shown, every
    // tournament gift, what the player discovered, and what an active task asks for.
    static bool isKnown(const Item* level, const Item* shown);

    // Editor-set.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::GameObject> findButton;
    engine::Ref<ItemsInfoPanel> _panel;
    engine::Ref<engine::Button> _contentButton;

    void Setup(Item* data) override;
    // The tournament rewards hold other items; their contents can be shown.
    static bool IsContainer(const Item* item);
    bool IsContainer() const { return IsContainer(_data); }
    void ShowContent();
    Item* data() const { return _data; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Item* _data = nullptr;
    int _setupFrame = -1;
    struct State {
        std::map<std::string, std::string> dic;
    };
    static State& s() { return engine::App::statics<State>(); }
};

// The popup that lists what a container holds.
class ContentPopup : public engine::Behaviour, public IParametricWindow<Item*> {
public:
    engine::Ref<ItemsInfoPanel> _panel;  // editor-set
    void Setup(Item* item) override;
};
