#include "engine/input/DragFacility.h"
#include "engine/host/EngineContext.h"

#include "engine/input/WorldPick.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace eng {

TRICKDOOR_REFLECT(DragFacility) {
    t.field("layerMask", &DragFacility::layerMask);
    t.field("target", &DragFacility::target);
}

bool DragFacility::isDragging(const GameObject* object) const {
    for (const Drag& d : drags_)
        if (d.object.get() == object) return true;
    return false;
}

void DragFacility::begin(const PointerEvent& e) {
    GameObject* object = nullptr;
    for (GameObject* hit : engine().pick.objectsAtPixel(e.position, layerMask)) {
        if (GameObject* only = target.get()) {
            for (const GameObject* o = hit; o && !object; o = o->parent())
                if (o == only) object = only;
        } else {
            object = hit;
        }
        if (object) break;
    }
    if (!object) return;
    if (isDragging(object)) return;  // a second finger on the same object does not fight the first
    const glm::vec3 pointerWorld = engine().pick.screenToWorld(e.position);
    const glm::vec3 pos = object->transform().position();
    drags_.push_back(Drag{e.press, e.id, Handle<GameObject>(object), glm::vec3(glm::vec2(pos) - glm::vec2(pointerWorld), 0)});
    if (onDragBegin) onDragBegin(*object);
}

// The drag is removed before the callback runs, so isDragging() is already false for it there. A
// destroyed object gets no callback.
void DragFacility::end(size_t index) {
    Handle<GameObject> object = drags_[index].object;
    drags_.erase(drags_.begin() + long(index));
    if (GameObject* o = object.get(); o && onDragEnd) onDragEnd(*o);
}

void DragFacility::Update() {
    for (const PointerEvent& e : engine().input.pointerEvents()) {
        if (e.press == 0 || engine().input.isPressCaught(e.press)) continue;
        if (e.type == PointerEventType::Down) {
            begin(e);
        } else if (e.type == PointerEventType::Up) {
            for (size_t i = 0; i < drags_.size(); ++i)
                if (drags_[i].press == e.press) { end(i); break; }
        }
    }
    for (size_t i = 0; i < drags_.size();) {
        GameObject* o = drags_[i].object.get();
        const auto at = engine().input.pointerPosition(drags_[i].pointer);
        if (!o || !at || !engine().input.isPointerDown(drags_[i].pointer)) { end(i); continue; }
        // The camera may move under a still finger, so follow every frame.
        const glm::vec3 world = engine().pick.screenToWorld(*at);
        const float z = o->transform().position().z;
        o->transform().setPosition(glm::vec3(glm::vec2(world) + glm::vec2(drags_[i].offset), z));
        ++i;
    }
}

void DragFacility::OnDisable() {
    while (!drags_.empty()) end(drags_.size() - 1);
}

}  // namespace eng
