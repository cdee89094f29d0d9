/*
 * Holds the placement, visibility, relations and lifetime of toolkit objects. Points travel along
 * the parent chain one object at a time through LocalToParent and ParentToLocal, which hit tests
 * and global conversions build on. A store owns each adopted object; disposal moves it to a second
 * list that is emptied at the end of the frame, so plain pointers to it stay usable until then.
 * Scene objects for display are made on first request and follow later changes of parent.
 */
#include "engine/toolkit/GObject.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GComponent.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GImage.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/GProgressBar.h"
#include "engine/toolkit/GRichTextField.h"
#include "engine/toolkit/GRoot.h"
#include "engine/toolkit/GTextInput.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// Every toolkit object of the run. Disposed ones wait for the end of the frame before their memory
// goes, so code still running on them (the listener that closed its window) stays safe.
struct Store {
    std::unordered_map<const GObject*, std::unique_ptr<GObject>> live;
    std::vector<std::unique_ptr<GObject>> disposed;
    int hook = 0;
    Store() {
        hook = App::current().addFrameHook(
            FrameStage::EndOfFrame, [this] { disposed.clear(); }, 100);
    }
};
Store& store() {
    return App::statics<Store>();
}

// Keeps NaN and infinity out of the fields, from where they would spread into every position
// computed from them.
float finite(float v, float fallback = 0) {
    return std::isfinite(v) ? v : fallback;
}

Vector2 rotate(Vector2 p, float degrees) {
    // Unrotated points come back exactly, without rounding. As y points down, positive degrees
    // turn clockwise: (1, 0) by 90 becomes (0, 1).
    if (degrees == 0) return p;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

GObject::~GObject() = default;

void GObject::adopt(std::unique_ptr<GObject> object) {
    const GObject* key = object.get();
    store().live.emplace(key, std::move(object));
}

void GObject::SetXY(float x, float y) {
    x_ = finite(x);
    y_ = finite(y);
}

void GObject::SetSize(float width, float height) {
    width = std::max(0.0f, finite(width));
    height = std::max(0.0f, finite(height));
    // Setting the same size again raises nothing, so related objects are not resized for it.
    if (width == width_ && height == height_) return;
    Vector2 delta{width - width_, height - height_};
    width_ = width;
    height_ = height;
    // The new size is stored first, so the object's own handler and then the subscribers read it;
    // they get the change as new minus old.
    handleSizeChanged();
    sizeChanged_.Invoke(delta);
}

void GObject::SetScale(float sx, float sy) {
    // A bad scale falls back to 1 rather than 0, which would flatten the object.
    scaleX_ = finite(sx, 1);
    scaleY_ = finite(sy, 1);
}

void GObject::setRotation(float degrees) {
    rotation_ = finite(degrees);
}

void GObject::SetPivot(float px, float py) {
    pivotX_ = finite(px);
    pivotY_ = finite(py);
}

void GObject::setAlpha(float a) {
    alpha_ = Mathf::Clamp01(finite(a, 1));
}

// Answers for this object alone; a hidden parent does not make it false. A gear whose controller
// has gone no longer hides anything.
bool GObject::displayed() const {
    if (!visible_) return false;
    if (!hasGear_) return true;
    auto controller = gearController_.lock();
    if (!controller) return true;
    // The page is read on each call, so a page change needs no notice to the object. With pages
    // {0, 2}, it hides while page 1 is selected.
    return std::find(gearPages_.begin(), gearPages_.end(), controller->selectedIndex()) != gearPages_.end();
}

void GObject::SetGearDisplay(const std::shared_ptr<Controller>& controller, std::vector<int> pages) {
    gearController_ = controller;
    gearPages_ = std::move(pages);
    hasGear_ = controller != nullptr;
}

void GObject::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (GComponent* p = parent_) p->AddChild(this);  // takes its place again by the new order
}

bool GObject::dragging() const {
    return GRoot::inst().draggingObject() == this;
}

bool GObject::onStage() const {
    const GObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->isRoot_;
}

void GObject::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this);
}

void GObject::MakeFullScreen() {
    GRoot& root = GRoot::inst();
    SetSize(root.width(), root.height());
}

void GObject::Center() {
    // Without a parent the root's size is used. Rounding keeps whole pixels: 101 wide in 200 gives
    // 49.5 and so 50.
    const GObject* target = parent_ ? static_cast<const GObject*>(parent_) : &GRoot::inst();
    SetXY(std::round((target->width() - width_) / 2), std::round((target->height() - height_) / 2));
}

void GObject::AddRelation(GObject* target, RelationType type) {
    if (!target || target == this || disposed_ || target->disposed_) return;
    // A second relation of the same kind would apply each change twice.
    for (auto& r : relations_)
        if (r.target.get() == target && r.type == type) return;
    Relation relation{target, type, {}};
    // Follows the change and not the proportion: when the target grows from 100 to 130, an object
    // 50 wide becomes 80. A type that is neither Width nor Height follows both. The subscription
    // is stored in the relation and goes with it.
    relation.subscription = target->sizeChanged_.Subscribe([this, type](Vector2 delta) {
        float w = width_, h = height_;
        if (type != RelationType::Height) w += delta.x;
        if (type != RelationType::Width) h += delta.y;
        SetSize(w, h);
    });
    relations_.push_back(std::move(relation));
}

void GObject::RemoveRelation(GObject* target, RelationType type) {
    std::erase_if(relations_, [&](const Relation& r) { return r.target.get() == target && r.type == type; });
}

Vector2 GObject::LocalToParent(Vector2 p) const {
    // The pivot is a fraction of the size, and x and y place the unscaled top-left corner. Scale
    // comes before rotation, both around the pivot: at (0, 0), a 100x100 object with pivot 0.5 and
    // scale 2 puts its corner at (-50, -50).
    Vector2 pivot{pivotX_ * width_, pivotY_ * height_};
    Vector2 q = p - pivot;
    q = rotate({q.x * scaleX_, q.y * scaleY_}, rotation_);
    return Vector2{x_, y_} + pivot + q;
}

Vector2 GObject::ParentToLocal(Vector2 p) const {
    Vector2 pivot{pivotX_ * width_, pivotY_ * height_};
    // Undoes LocalToParent in reverse order, rotation first and then scale; swapped, the result
    // would be wrong for uneven scales.
    Vector2 q = rotate(p - Vector2{x_, y_} - pivot, -rotation_);
    // A flattened object covers no point: put it far outside.
    constexpr float kOutside = -1e9f;
    q.x = std::fabs(scaleX_) < 1e-6f ? kOutside : q.x / scaleX_;
    q.y = std::fabs(scaleY_) < 1e-6f ? kOutside : q.y / scaleY_;
    return q + pivot;
}

Vector2 GObject::LocalToGlobal(Vector2 point) const {
    for (const GObject* o = this; o; o = o->parent_) point = o->LocalToParent(point);
    return point;
}

Vector2 GObject::GlobalToLocal(Vector2 point) const {
    // The conversion has to start at the outermost parent, but links only lead upwards, so the
    // chain is collected first and walked backwards.
    std::vector<const GObject*> chain;
    for (const GObject* o = this; o; o = o->parent_) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) point = (*it)->ParentToLocal(point);
    return point;
}

Rect GObject::LocalToGlobalRect(const Rect& rect) const {
    // All four corners are needed because rotation can make any of them the outermost. The result
    // is the upright box around them: a 100x100 square turned by 45 degrees gives about 141x141.
    Vector2 corners[] = {LocalToGlobal({rect.x, rect.y}), LocalToGlobal({rect.xMax(), rect.y}),
                         LocalToGlobal({rect.x, rect.yMax()}), LocalToGlobal({rect.xMax(), rect.yMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (auto& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 GObject::TransformPoint(Vector2 point, const GObject* targetSpace) const {
    // Goes through global space, so neither object has to be a parent of the other; a null target
    // leaves the point global.
    Vector2 global = LocalToGlobal(point);
    return targetSpace ? targetSpace->GlobalToLocal(global) : global;
}

TweenHandle GObject::TweenMove(Vector2 end, float duration) {
    return Tween::To(
               this, [this] { return xy(); }, [this](Vector2 v) { setXY(v); }, end, duration)
        .SetUpdate(true);
}

// Each step goes through setAlpha, so an end of 2 is held at 1. The other tweens use their setters
// in the same way.
TweenHandle GObject::TweenFade(float end, float duration) {
    return Tween::To(
               this, [this] { return alpha_; }, [this](float v) { setAlpha(v); }, end, duration)
        .SetUpdate(true);
}

TweenHandle GObject::TweenScale(Vector2 end, float duration) {
    return Tween::To(
               this, [this] { return scale(); }, [this](Vector2 v) { setScale(v); }, end, duration)
        .SetUpdate(true);
}

TweenHandle GObject::TweenRotate(float end, float duration) {
    return Tween::To(
               this, [this] { return rotation_; }, [this](float v) { setRotation(v); }, end, duration)
        .SetUpdate(true);
}

GameObject* GObject::displayObject() {
    if (disposed_) return nullptr;
    if (!displayObject_) {
        // Asking the parent makes its display object too, and so on to the top, so the scene
        // hierarchy matches the toolkit's. One with nothing above it is kept across scene loads.
        GameObject* above = parent_ ? parent_->displayObject() : nullptr;
        GameObject* go = GameObject::Create(name.empty() ? "GObject" : name, above);
        if (!above) SceneManager::DontDestroyOnLoad(go);
        displayObject_ = go;
    }
    return displayObject_.get();
}

void GObject::reparented(GComponent* parent) {
    parent_ = parent;
    // Only a display object that exists has to move; one made later looks up its parent itself.
    if (displayObject_ && parent)
        if (GameObject* above = parent->displayObject()) displayObject_->SetParent(above, false);
}

void GObject::Dispose() {
    disposeSelf();
}

void GObject::disposeSelf() {
    if (disposed_) return;
    // Set before anything else, because leaving the parent runs its childrenChanged hook; a
    // Dispose call coming back from there returns at once.
    disposed_ = true;
    RemoveFromParent();
    relations_.clear();
    onClick.Clear();
    onTouchBegin.Clear();
    onTouchEnd.Clear();
    onDragStart.Clear();
    onDragMove.Clear();
    onDragEnd.Clear();
    if (displayObject_) engine::Destroy(displayObject_.get());
    // Refs read null from now on, as after a destroy; tweens and timers tied to it stop.
    handle()->ptr = nullptr;
    auto& s = store();
    if (auto it = s.live.find(this); it != s.live.end()) {
        // Ownership moves before the entry is erased. Erasing it with the pointer still inside
        // would free this object while its own method runs.
        s.disposed.push_back(std::move(it->second));
        s.live.erase(it);
    }
}

bool GObject::hitSelf(Vector2 parentPoint, Vector2& local) const {
    if (disposed_ || !touchable_ || !displayed()) return false;
    // Filled in only when the result is true; callers must not read it otherwise.
    local = ParentToLocal(parentPoint);
    return true;
}

GObject* GObject::HitTest(Vector2 parentPoint) {
    Vector2 local;
    if (!hitSelf(parentPoint, local)) return nullptr;
    // The point is already in local space, so a rotated or scaled object is tested by its real
    // outline.
    return contains(local) ? this : nullptr;
}

// This cast and those below give null for an object of another type and accept derived ones: a
// GList answers both asCom() and asList(), and a GLoader3D answers asLoader().
GComponent* GObject::asCom() {
    return dynamic_cast<GComponent*>(this);
}
GButton* GObject::asButton() {
    return dynamic_cast<GButton*>(this);
}
GList* GObject::asList() {
    return dynamic_cast<GList*>(this);
}
GLoader* GObject::asLoader() {
    return dynamic_cast<GLoader*>(this);
}
GTextField* GObject::asTextField() {
    return dynamic_cast<GTextField*>(this);
}
GRichTextField* GObject::asRichTextField() {
    return dynamic_cast<GRichTextField*>(this);
}
GTextInput* GObject::asTextInput() {
    return dynamic_cast<GTextInput*>(this);
}
GImage* GObject::asImage() {
    return dynamic_cast<GImage*>(this);
}
GGraph* GObject::asGraph() {
    return dynamic_cast<GGraph*>(this);
}
GProgressBar* GObject::asProgress() {
    return dynamic_cast<GProgressBar*>(this);
}

}  // namespace engine
