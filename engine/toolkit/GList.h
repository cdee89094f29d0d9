#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/toolkit/GComponent.h"

namespace engine {

// A component whose children are the cells of a list, made from its default item and laid out one
// after another. Setting numItems makes (or takes back to the pool) cells until there are that many
// and has the item renderer fill each; a click on a cell raises onClickItem with the cell as data.
class GList : public GComponent {
public:
    enum class LayoutType { SingleColumn, SingleRow, FlowHorizontal, FlowVertical };

    std::function<void(int index, GObject* item)> itemRenderer;
    std::string defaultItem;  // "ui://<package>/<item>" of the cells
    LayoutType layout = LayoutType::SingleColumn;
    float lineGap = 0, columnGap = 0;
    int lineCount = 0, columnCount = 0;  // cells a line holds in the flow layouts; 0: as many as fit

    int numItems() const { return numChildren(); }
    void setNumItems(int count);

    // A cell of the url (the default item for "") from the pool or newly made, added last.
    GObject* AddItemFromPool(const std::string& url = "");
    GObject* GetFromPool(const std::string& url = "");
    void ReturnToPool(GObject* object);
    void RemoveChildToPool(GObject* child);
    void RemoveChildToPoolAt(int index);
    void RemoveChildrenToPool(int beginIndex = 0, int endIndex = -1);
    int ChildIndexToItemIndex(int index) const { return index; }
    int ItemIndexToChildIndex(int index) const { return index; }

    EventListener onClickItem;

    // Places the cells again (it does so itself whenever cells come or go).
    void Layout();
    void Dispose() override;

protected:
    friend class GObject;
    GList() = default;
    void childrenChanged() override { Layout(); }

private:
    std::map<std::string, std::vector<Ref<GObject>>> pool_;
};

}  // namespace engine
