/*
 * Works out where a rect lies from its anchors, pivot and size, and converts points between its
 * own space and the world. Nothing is cached: sizes and positions are computed by walking up the
 * parents on each call, so a change to a parent shows at once. The hierarchy itself belongs to the
 * GameObject, and the parent and child calls pass through to it.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Positive angles turn from x towards y: (1, 0) by 90 degrees gives about (0, 1).
Vector2 rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::parent() const {
    auto* p = go_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    go_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(go_->childCount()); }

Transform* Transform::GetChild(int index) const {
    auto* c = go_->child(index);
    return c ? &c->transform() : nullptr;
}

// Looks at direct children only, one level per name, and takes the first match among equal names.
// An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto name = path.substr(0, slash);
        Transform* next = nullptr;
        for (int i = 0; i < cur->childCount(); ++i) {
            auto* c = cur->GetChild(i);
            if (c->gameObject()->name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const { return go_->siblingIndex(); }
void Transform::SetSiblingIndex(int index) { go_->setSiblingIndex(index); }
void Transform::SetAsLastSibling() { go_->setSiblingIndex(1 << 30); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Rect Transform::rect() const {
    Vector2 parentSize{0, 0};
    if (auto* p = parent()) parentSize = p->size();
    // The anchors take a share of the parent's size and sizeDelta adds to it: under a parent 1080
    // wide, anchors 0 to 1 and sizeDelta -40 give 1040. Without a parent the size is sizeDelta
    // alone.
    Vector2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                 parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Solves the size formula of rect() for sizeDelta: a size of 1040 under a 1080 parent with anchors
// 0 to 1 stores -40.
void Transform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Vector2 parentSize{0, 0};
    if (auto* p = parent()) parentSize = p->size();
    if (horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void Transform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// The point in the parent's space that anchoredPosition is measured from, placed between the
// anchors by the pivot. With a centred parent 1080 wide, both x anchors at 0 give -540 and both at
// 0.5 give 0.
Vector2 Transform::anchorReference() const {
    auto* p = parent();
    if (!p) return {0, 0};
    Rect pr = p->rect();
    Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector3 Transform::localPosition() const {
    Vector2 ref = anchorReference();
    return {anchoredPosition.x + ref.x, anchoredPosition.y + ref.y, anchoredZ};
}

// The inverse of localPosition(). It uses the anchors, pivot and parent rect of this moment, so
// changing those later moves the object.
void Transform::setLocalPosition(Vector3 p) {
    Vector2 ref = anchorReference();
    anchoredPosition = {p.x - ref.x, p.y - ref.y};
    anchoredZ = p.z;
}

// A plain product per axis that takes no account of rotations in between.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (auto* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
    return s;
}

float Transform::rotationZ() const {
    float r = localRotationZ;
    for (auto* p = parent(); p; p = p->parent()) r += p->localRotationZ;
    return r;
}

// Scales, then rotates, then moves, and repeats in each parent. With scale 2, rotation 90 and
// position (10, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition();
    Vector2 v = rotate({local.x * localScale.x, local.y * localScale.y}, localRotationZ);
    Vector3 inParent{p.x + v.x, p.y + v.y, p.z + local.z * localScale.z};
    auto* par = parent();
    return par ? par->TransformPoint(inParent) : inParent;
}

Vector3 Transform::position() const {
    auto* par = parent();
    // The local position is already in the parent's space, so only the parent's transform is
    // applied.
    return par ? par->TransformPoint(localPosition()) : localPosition();
}

// Undoes TransformPoint in reverse order, outermost parent first: (10, 2) from the example there
// goes to (0, 2), (2, 0) and back to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    auto* par = parent();
    Vector3 inParent = par ? par->InverseTransformPoint(world) : world;
    Vector3 p = localPosition();
    Vector2 v = rotate({inParent.x - p.x, inParent.y - p.y}, -localRotationZ);
    // A zero scale has no inverse; dividing by 1 instead keeps the result finite.
    auto safe = [](float s) { return s == 0 ? 1.0f : s; };
    return {v.x / safe(localScale.x), v.y / safe(localScale.y), (inParent.z - p.z) / safe(localScale.z)};
}

void Transform::setPosition(Vector3 world) {
    auto* par = parent();
    setLocalPosition(par ? par->InverseTransformPoint(world) : world);
}

void Transform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

// Takes all four corners because rotation can make any of them the extreme one: a 100 by 100 rect
// turned 45 degrees has bounds about 141 wide.
Rect Transform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Copies the layout values but neither owner nor parent, so the same values can give another size
// or place under a different parent.
void Transform::CopyFrom(const Transform& o) {
    anchorMin = o.anchorMin;
    anchorMax = o.anchorMax;
    pivot = o.pivot;
    sizeDelta = o.sizeDelta;
    anchoredPosition = o.anchoredPosition;
    anchoredZ = o.anchoredZ;
    localScale = o.localScale;
    localRotationZ = o.localRotationZ;
    localRotationX = o.localRotationX;
    localRotationY = o.localRotationY;
}

}  // namespace engine
