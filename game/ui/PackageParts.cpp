/*
 * Helpers with which the package windows find children, switch pages, show pictures and fly
 * objects. The flights work in stage points and convert them to the window's own coordinates at
 * both ends. Missing objects are tolerated, so callers can pass on the result of a lookup
 * unchecked.
 */
#include "game/ui/PackageParts.h"

#include "engine/canvas/Image.h"
#include "engine/device/Screen.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/UIPackage.h"
#include "game/board/Item.h"
#include "game/ui/TargetForFly.h"

namespace package_parts {

engine::GObject* childOf(engine::GObject* parent, const std::string& name) {
    engine::GComponent* com = parent ? parent->asCom() : nullptr;
    return com ? com->GetChild(name) : nullptr;
}

void setPage(engine::GObject* com, const char* controller, int page) {
    if (engine::GComponent* c = com ? com->asCom() : nullptr)
        if (engine::Controller* ctrl = c->GetController(controller)) ctrl->setSelectedIndex(page);
}

void setText(engine::GObject* o, const std::string& text) {
    if (o) o->setText(text);
}

void showItem(engine::GObject* object, const Item* item) {
    showPicture(object, item ? item->sprite() : "");
}

void showPicture(engine::GObject* object, const std::string& sprite) {
    engine::GLoader* loader = object ? object->asLoader() : nullptr;
    if (!loader) return;
    loader->fill = engine::GLoader::FillType::Scale;
    loader->align = engine::GLoader::AlignType::Center;
    loader->verticalAlign = engine::GLoader::VertAlignType::Middle;
    loader->setUrl(sprite);
    // The picture's own size is given to the loader only when it is known; an empty name skips the
    // lookup.
    if (!sprite.empty())
        if (auto size = engine::Image::SpriteSize(sprite)) loader->setContentSize(*size);
}

void flyOut(engine::GComponent* window, engine::GObject* object, engine::Vector2 to, float seconds) {
    if (!window || !object) return;
    // Must be read before AddChild: once the object has a new parent, its local origin maps to
    // another stage point. Setting the saved point afterwards keeps the object where it was seen.
    const engine::Vector2 at = window->GlobalToLocal(object->LocalToGlobal({0, 0}));
    window->AddChild(object);
    object->setXY(at);
    if (engine::GObject* num = childOf(object, "num")) num->setVisible(false);
    // The callback holds a reference and tests it, since the window may close before the object
    // lands.
    engine::Ref<engine::GObject> flying = object;
    object->TweenMove(window->GlobalToLocal(to), seconds).OnComplete([flying] {
        if (flying) flying->setVisible(false);
    });
}

engine::Vector2 counterOnStage(ItemType currency, engine::Vector2 fallback) {
    TargetForFly* target = TargetForFly::target(currency);
    // A counter that exists but is switched off counts as not on screen, so the fallback is used.
    if (!target || !target->gameObject()->activeInHierarchy()) return fallback;
    const engine::Vector3 world = target->transform().position();
    const float k = engine::GRoot::contentScaleFactor();
    if (k <= 0) return fallback;
    // Screen height runs up and stage height runs down, hence the subtraction. With a height of
    // 1600 and a scale of 2, a counter at (600, 1200) gives (300, 200).
    return {world.x / k, (static_cast<float>(engine::Screen::height()) - world.y) / k};
}

void flyCurrency(engine::GComponent* window, const engine::GObject* from, bool gem, engine::Vector2 fallback,
                 float seconds) {
    if (!window || !from) return;
    engine::GObject* flyer = engine::UIPackage::CreateObject("CommonUI", "currenCom");
    if (!flyer) return;
    setPage(flyer, "type", gem ? 1 : 0);
    window->AddChild(flyer);
    flyer->setXY(window->GlobalToLocal(from->LocalToGlobal({0, 0})));
    const engine::Vector2 to = counterOnStage(gem ? ItemType::Gem : ItemType::Coin, fallback);
    engine::Ref<engine::GObject> flying = flyer;
    flyer->TweenMove(window->GlobalToLocal(to), seconds).OnComplete([flying] {
        // The flyer was made here for this one flight, so it is disposed of on landing, where
        // flyOut merely hides its object.
        if (flying) flying->Dispose();
    });
}

}  // namespace package_parts
