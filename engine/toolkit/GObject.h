#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/toolkit/EventListener.h"
#include "engine/toolkit/RelationType.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Controller;
class GButton;
class GComponent;
class GGraph;
class GImage;
class GList;
class GLoader;
class GProgressBar;
class GRichTextField;
class GTextField;
class GTextInput;

// One object of the package toolkit: a rect in its parent component with a scale, rotation and pivot,
// alpha, visibility and touchability, and its toolkit events. Coordinates are pixels with the origin
// top-left and y down; x and y are the top-left corner (the pivot moves only what scale and rotation
// turn about). "Global" is the stage: screen pixels, origin top-left.
//
// The toolkit owns every object: make one with Create<T>() or UIPackage::CreateObject, put it on a
// parent with AddChild, and end it with Dispose. A disposed object leaves its parent, its tweens and
// timers stop, and a Ref to it reads null at once; its memory goes at the end of the frame, so a
// listener may dispose its own window. Keep objects you did not make through Ref<>.
class GObject : public Object {
public:
    ~GObject() override;
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    // A new object, not on any parent yet.
    template <class T>
    static T* Create() {
        std::unique_ptr<T> object(new T());
        T* raw = object.get();
        adopt(std::move(object));
        return raw;
    }

    std::string name;
    std::any data;  // whatever the game keeps with it (a list cell's item)
    // "ui://<package>/<item>" of the package item it was built from; "" for one made in code.
    std::string resourceURL;

    float x() const { return x_; }
    float y() const { return y_; }
    Vector2 xy() const { return {x_, y_}; }
    void SetXY(float x, float y);
    void setXY(Vector2 p) { SetXY(p.x, p.y); }
    void setX(float v) { SetXY(v, y_); }
    void setY(float v) { SetXY(x_, v); }

    float width() const { return width_; }
    float height() const { return height_; }
    Vector2 size() const { return {width_, height_}; }
    // Negative sizes count as 0. A change moves the objects that relate to this one's size.
    void SetSize(float width, float height);
    void setWidth(float v) { SetSize(v, height_); }
    void setHeight(float v) { SetSize(width_, v); }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    Vector2 scale() const { return {scaleX_, scaleY_}; }
    void SetScale(float sx, float sy);
    void setScale(Vector2 s) { SetScale(s.x, s.y); }
    // Degrees, clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    // 0..1 of the size: the point that scale and rotation turn about.
    Vector2 pivot() const { return {pivotX_, pivotY_}; }
    void SetPivot(float px, float py);

    float alpha() const { return alpha_; }
    void setAlpha(float a);  // clamped to 0..1
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Taps reach this object and its children only while it is touchable.
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    // A draggable object follows the finger that pressed it (or one of its children) once the finger
    // has moved kDragSensitivity pixels: onDragStart, then onDragMove after each step it is moved, and
    // onDragEnd when the finger comes up; a press that became a drag clicks nothing. It goes on
    // following while it stays draggable, on the stage and not disposed.
    static constexpr float kDragSensitivity = 10;
    bool draggable() const { return draggable_; }
    void setDraggable(bool v) { draggable_ = v; }
    // Being dragged now.
    bool dragging() const;
    // Visible and, when a page gear ties it to a controller, on one of its pages.
    bool displayed() const;
    // Shown only on these pages of the controller (a controller of its component).
    void SetGearDisplay(const std::shared_ptr<Controller>& controller, std::vector<int> pages);

    // Among its siblings, objects of a higher order draw (and take taps) above; 0 keeps the order they
    // were added in, below every object with an order above 0.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    GComponent* parent() const { return parent_; }
    // Under the root.
    bool onStage() const;
    bool isDisposed() const { return disposed_; }
    void RemoveFromParent();

    // Sized to the root.
    void MakeFullScreen();
    // Centred in its parent (the root when it has none).
    void Center();
    // Follows the target's size: when the target's width or height changes, this one's changes as much.
    void AddRelation(GObject* target, RelationType type);
    void RemoveRelation(GObject* target, RelationType type);

    // Between this object's space and the stage's.
    Vector2 LocalToGlobal(Vector2 point) const;
    Vector2 GlobalToLocal(Vector2 point) const;
    // The bounds on the stage of a rect of this object.
    Rect LocalToGlobalRect(const Rect& rect) const;
    // A point of this object's space in targetSpace's (the stage's when null).
    Vector2 TransformPoint(Vector2 point, const GObject* targetSpace) const;

    // The text a widget shows (a text field's text, a button's title); "" and ignored on others.
    virtual std::string text() const { return {}; }
    virtual void setText(const std::string&) {}
    // The picture a widget shows (a loader's url, a button's icon); "" and ignored on others.
    virtual std::string icon() const { return {}; }
    virtual void setIcon(const std::string&) {}

    // Toolkit tweens: unscaled time, the tween package's default ease; they stop when the object is
    // disposed. The handles set ease, delay and completion as usual.
    TweenHandle TweenMove(Vector2 end, float duration);
    TweenHandle TweenFade(float end, float duration);
    TweenHandle TweenScale(Vector2 end, float duration);
    TweenHandle TweenRotate(float end, float duration);

    // A scene object standing for this one (made on first use, under its parent's, kept across scene
    // loads), to put scene content among the toolkit's layers; destroyed with this object.
    GameObject* displayObject();

    // Ends the object (and a component's children); again does nothing.
    virtual void Dispose();

    GComponent* asCom();
    GButton* asButton();
    GList* asList();
    GLoader* asLoader();
    GTextField* asTextField();
    GRichTextField* asRichTextField();
    GTextInput* asTextInput();
    GImage* asImage();
    GGraph* asGraph();
    GProgressBar* asProgress();

    // A tap that went down and came up on this object (or its children), within a few pixels.
    EventListener onClick;
    EventListener onTouchBegin;
    EventListener onTouchEnd;
    EventListener onDragStart;
    EventListener onDragMove;
    EventListener onDragEnd;

    // Hit testing: the deepest displayed, touchable object under a point of the parent's space.
    virtual GObject* HitTest(Vector2 parentPoint);
    Vector2 LocalToParent(Vector2 point) const;
    Vector2 ParentToLocal(Vector2 point) const;

protected:
    GObject() = default;
    bool contains(Vector2 local) const {
        return local.x >= 0 && local.y >= 0 && local.x <= width_ && local.y <= height_;
    }
    bool hitSelf(Vector2 parentPoint, Vector2& local) const;
    virtual void handleSizeChanged() {}
    // Ends this object's own part of a disposal (the children's are the component's).
    void disposeSelf();
    void reparented(GComponent* parent);

    bool isRoot_ = false;

private:
    friend class GComponent;
    static void adopt(std::unique_ptr<GObject> object);

    struct Relation {
        Ref<GObject> target;
        RelationType type;
        Subscription subscription;
    };

    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, pivotX_ = 0, pivotY_ = 0;
    float alpha_ = 1;
    bool visible_ = true, touchable_ = true, disposed_ = false, draggable_ = false;
    int sortingOrder_ = 0;
    GComponent* parent_ = nullptr;
    std::weak_ptr<Controller> gearController_;
    std::vector<int> gearPages_;
    bool hasGear_ = false;
    std::vector<Relation> relations_;
    Event<Vector2> sizeChanged_;  // by how much
    Ref<GameObject> displayObject_;
};

}  // namespace engine
