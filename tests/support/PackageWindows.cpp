/*
 * Finds package windows and their parts in the toolkit's object tree, so that callers can tap or
 * inspect them.
 */
#include "tests/support/PackageWindows.h"

#include "game/ui/UILayerManager.h"

namespace testing_support {

engine::GComponent* openWindow(std::string_view url) {
    auto* manager = ZQ::Scripts::Core::UILayerManager::instance();
    engine::GComponent* layer = manager ? manager->GetLayer(UILayer::Sprite) : nullptr;
    if (!layer) return nullptr;
    // Later children lie on top, so the search runs from the last one down.
    for (int i = layer->numChildren() - 1; i >= 0; --i) {
        engine::GComponent* view = layer->GetChildAt(i)->asCom();
        if (view && !view->isDisposed() && view->resourceURL == url) return view;
    }
    return nullptr;
}

engine::GObject* childAt(engine::GObject* from, const std::string& path) {
    engine::GObject* o = from;
    std::string rest = path;
    while (o && !rest.empty()) {
        auto slash = rest.find('/');
        // For "ui/closeBtn" this takes "ui", then "closeBtn"; without a slash, substr up to npos
        // takes the whole rest. An empty path returns `from` itself.
        o = o->asCom() ? o->asCom()->GetChild(rest.substr(0, slash)) : nullptr;
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    return o;
}

}  // namespace testing_support
