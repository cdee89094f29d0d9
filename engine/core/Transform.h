#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Every game object has one: a rect on its parent's rect (anchors, pivot, size, anchored position)
// plus scale and a rotation about z. World positions are on the 1080 by 1920 design canvas.
class Transform {
public:
    explicit Transform(GameObject* owner) : go_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return go_; }
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A child by name, or a path of names joined by "/"; nullptr when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    // Rect transform.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};
    float anchoredZ = 0;
    Vector3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees
    // Turns about x and y in degrees, for what spins in depth: kept and copied, but a rect is drawn
    // flat, so they do not change the picture.
    float localRotationX = 0;
    float localRotationY = 0;

    // The rect in local space (its origin at the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Stretches over the whole parent.
    void StretchToParent();

    Vector3 localPosition() const;
    void setLocalPosition(Vector3 p);
    Vector3 position() const;  // world
    void setPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotationZ() const;  // world, degrees

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // The rect's four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // The world-space axis-aligned bounds of the rect.
    Rect worldRect() const;

    void CopyFrom(const Transform& o);

private:
    Vector2 anchorReference() const;
    GameObject* go_;
};

using RectTransform = Transform;

}  // namespace engine
