#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Affine.h"
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/RectTransform.h"
#include "platform/SceneChanges.h"

namespace crostic {

// A node of the screen tree: a name, a parent and ordered children it owns, an active flag, a
// rect transform and components. Objects are made by the runtime (scene builders, CreateChild,
// Runtime::Instantiate) and destroyed through Runtime::Destroy at the end of the frame, never
// deleted directly by game code. Hold them across frames through Ref<ScreenObject>.
class ScreenObject : public Trackable {
  public:
    explicit ScreenObject(std::string name);
    ~ScreenObject() override;
    ScreenObject(const ScreenObject&) = delete;
    ScreenObject& operator=(const ScreenObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- hierarchy ---
    ScreenObject* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    ScreenObject* Child(int index) const;
    ScreenObject& CreateChild(std::string name);
    // Moves this object (and ownership of it) under newParent, at the end of its children.
    // With keepWorldPosition its pivot stays where it is on the canvas.
    void SetParent(ScreenObject* newParent, bool keepWorldPosition = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    ScreenObject* FindChild(std::string_view name) const;
    // Path of child names separated by '/', relative to this object.
    ScreenObject* Find(std::string_view path) const;
    // First descendant with this name, depth first.
    ScreenObject* FindDescendant(std::string_view name) const;
    bool IsDescendantOf(const ScreenObject* ancestor) const;
    std::string Path() const;

    // --- activity ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    // --- geometry (canvas pixels, y up) ---
    // The writable transform counts as written (SceneChanges): code that only reads it goes
    // through a const object, so that a frame nothing touched stays free.
    RectTransform& Transform() {
        SceneChanges::Mark();
        return transform_;
    }
    const RectTransform& Transform() const { return transform_; }
    // Counts as written only when it differs: for what sets a transform every frame.
    void SetTransform(const RectTransform& transform) { SceneChanges::Set(transform_, transform); }
    Vec2 Size() const;
    // Sets sizeDelta so that the rect has this size with the current anchors.
    void SetSize(Vec2 size);
    // The own rect in own space: the pivot is at the origin.
    Rect LocalRect() const;
    // Maps own space onto the canvas.
    Affine WorldTransform() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 position);
    // Axis-aligned bounds on the canvas.
    Rect WorldRect() const;
    // Where this object's pivot sits in its parent's space.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);

    // --- components ---
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const ScreenObject* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        for (const auto& child : children_) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The first component of a kind (ComponentKind), found without a cast; T must be that kind.
    template <typename T>
    T* FirstOfKind(unsigned kind) const {
        if ((kinds_ & kind) == 0) {
            return nullptr;
        }
        for (const auto& c : components_) {
            if ((c->kinds_ & kind) != 0) {
                return static_cast<T*>(c.get());
            }
        }
        return nullptr;
    }
    bool HasKind(unsigned kind) const { return (kinds_ & kind) != 0; }
    static unsigned KindsOf(const Component& component);

    // --- culling ---
    // Set by a scroll view on content far out of its view: it is neither drawn nor are its
    // behaviours updated until it comes near again (it stays active).
    void SetCulled(bool culled);
    bool Culled() const { return culled_; }
    bool CulledInHierarchy() const { return culledInHierarchy_; }

  private:
    friend class Runtime;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive, std::vector<ScreenObject*>& changed);
    void RefreshCulledInHierarchy(bool parentCulled);
    std::unique_ptr<ScreenObject> Detach();
    void Adopt(std::unique_ptr<ScreenObject> child, int index);
    Rect ParentLocalRect() const;
    Vec2 AnchorReference() const;

    std::string name_;
    ScreenObject* parent_ = nullptr;
    std::vector<std::unique_ptr<ScreenObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool culled_ = false;
    bool culledInHierarchy_ = false;
    unsigned kinds_ = 0;  // of all its components
};

}  // namespace crostic
