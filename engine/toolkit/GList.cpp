/*
 * Keeps as many cells as asked for, fills them through the renderer and places them by the layout
 * type. Surplus cells go to a pool keyed by url, and a request looks there before a new object is
 * made. Cells enter and leave through the base component's child methods, whose childrenChanged
 * hook runs Layout each time.
 */
#include "engine/toolkit/GList.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/toolkit/UIPackage.h"

namespace engine {

void GList::setNumItems(int count) {
    if (count < 0) count = 0;
    while (numChildren() > count) RemoveChildToPoolAt(numChildren() - 1);
    // A null cell has to end the loop, since the count would otherwise never reach the target. The
    // cells made so far are still rendered.
    while (numChildren() < count)
        if (!AddItemFromPool()) {
            Log::Error("toolkit: list " + name + " has no cell to make from \"" + defaultItem + "\"");
            break;
        }
    if (!itemRenderer) return;
    // Every cell is filled again, old ones included, as a pooled cell may still show its former
    // content. The count is read each round because the renderer may add or remove cells.
    for (int i = 0; i < numChildren(); ++i) {
        GObject* cell = GetChildAt(i);
        try {
            itemRenderer(i, cell);
        } catch (const std::exception& e) {
            Log::Error("toolkit: the renderer of list " + name + " failed: " + e.what());
        } catch (...) {
            Log::Error("toolkit: the renderer of list " + name + " failed");
        }
        if (isDisposed()) return;  // the renderer closed its window
    }
}

GObject* GList::GetFromPool(const std::string& url) {
    const std::string& key = url.empty() ? defaultItem : url;
    auto& pooled = pool_[key];
    // The cell returned last is reused first. Pooled references whose object has been destroyed
    // meanwhile read null and are dropped on the way.
    while (!pooled.empty()) {
        GObject* o = pooled.back().get();
        pooled.pop_back();
        if (o) return o;
    }
    return UIPackage::CreateObjectFromURL(key);
}

GObject* GList::AddItemFromPool(const std::string& url) {
    GObject* cell = GetFromPool(url);
    return cell ? AddChild(cell) : nullptr;
}

void GList::ReturnToPool(GObject* object) {
    if (!object || object->isDisposed()) return;
    object->RemoveFromParent();
    // Filed under the object's own resourceURL, so a later request finds it only if it asks with
    // exactly that text.
    pool_[object->resourceURL].push_back(object);
}

void GList::RemoveChildToPool(GObject* child) {
    // Only a child of this list is taken; ReturnToPool itself accepts an object from any parent or
    // none.
    if (GetChildIndex(child) >= 0) ReturnToPool(child);
}

void GList::RemoveChildToPoolAt(int index) {
    RemoveChildToPool(GetChildAt(index));
}

void GList::RemoveChildrenToPool(int beginIndex, int endIndex) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    for (int i = endIndex; i >= std::max(0, beginIndex); --i) RemoveChildToPoolAt(i);
}

void GList::Layout() {
    float x = 0, y = 0, lineSize = 0;
    int inLine = 0;
    // Hidden cells are not skipped and keep their room.
    for (GObject* c : children()) {
        switch (layout) {
            case LayoutType::SingleColumn:
                c->SetXY(0, y);
                y += c->height() + lineGap;
                break;
            case LayoutType::SingleRow:
                c->SetXY(x, 0);
                x += c->width() + columnGap;
                break;
            case LayoutType::FlowHorizontal:
                // In a width of 100 with cells of 40 and a gap of 10, cells go to 0 and 50; the
                // third would end at 140 and wraps. A columnCount above 0 replaces the width test.
                // The inLine test lets a cell wider than the list stay on a line of its own
                // instead of leaving an empty one before it.
                if (inLine > 0 && ((columnCount > 0 && inLine >= columnCount) ||
                                   (columnCount <= 0 && x + c->width() > width()))) {
                    x = 0;
                    y += lineSize + lineGap;
                    lineSize = 0;
                    inLine = 0;
                }
                c->SetXY(x, y);
                x += c->width() + columnGap;
                // The tallest cell of the line decides where the next line starts.
                lineSize = std::max(lineSize, c->height());
                ++inLine;
                break;
            case LayoutType::FlowVertical:
                // The same rule with the axes swapped: cells stack downwards, and the next column
                // starts after the widest cell.
                if (inLine > 0 && ((lineCount > 0 && inLine >= lineCount) ||
                                   (lineCount <= 0 && y + c->height() > height()))) {
                    y = 0;
                    x += lineSize + columnGap;
                    lineSize = 0;
                    inLine = 0;
                }
                c->SetXY(x, y);
                y += c->height() + lineGap;
                lineSize = std::max(lineSize, c->width());
                ++inLine;
                break;
        }
    }
}

void GList::Dispose() {
    if (isDisposed()) return;
    itemRenderer = nullptr;
    onClickItem.Clear();
    // Pooled cells have no parent, so the base Dispose would not reach them. The map is moved out
    // first so that nothing disposed here can change it during the walk.
    auto pool = std::move(pool_);
    pool_.clear();
    for (auto& [url, cells] : pool)
        for (auto& cell : cells)
            if (GObject* o = cell.get()) o->Dispose();
    GComponent::Dispose();
}

}  // namespace engine
