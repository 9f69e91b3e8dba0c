#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/host/EngineContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

struct PointerState {
    Handle<GameObject> press;               // handler object that got the down event
    std::vector<Handle<GameObject>> hovered;  // raycast target and its parents, deepest first
    glm::vec2 pressPosition{0};
    // Identifies the press to Input, which is asked with it whether the UI caught the press.
    uint64_t pressSerial = 0;
    bool down = false;
    bool overUI = false;
};

// Graphics of one canvas in drawing order that take raycasts.
void collectTargets(GameObject& o, bool blocks, std::vector<UIGraphic*>& out) {
    // An inactive object ends the search for its whole branch.
    if (!o.activeInHierarchy()) return;
    // The same rule as CanvasGroup::blocksRaycastsOf, but carried downwards so that each object
    // need not climb to the root again.
    if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled())
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    if (blocks)
        for (const auto& c : o.components())
            if (auto* graphic = dynamic_cast<UIGraphic*>(c.get()))
                if (!graphic->isDestroyed() && graphic->raycastTarget && graphic->isActiveAndEnabled()) out.push_back(graphic);
    // The children are visited even when blocks is false, since a group further down that ignores
    // its parents can turn raycasts on again. Parents come before children, so later entries lie
    // on top.
    for (Transform* child : o.transform().children()) collectTargets(child->gameObject(), blocks, out);
}

template <class F>
void forEachHandler(GameObject* object, F&& f) {
    if (!object || !object->activeInHierarchy()) return;
    // Copy: a handler may add or remove components.
    const auto components = object->components();
    for (const auto& c : components)
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<IPointerHandler*>(c.get())) f(*h);
}

bool hasHandler(const GameObject* o) {
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get())) return true;
    return false;
}

// The hit object or its nearest parent with a pointer handler.
GameObject* handlerFor(GameObject* hit) {
    // Press and release are both resolved this way, so pressing a button's label and releasing on
    // its background still names the same object.
    for (GameObject* o = hit; o; o = o->parent())
        if (hasHandler(o)) return o;
    return nullptr;
}

std::vector<Handle<GameObject>> chainOf(GameObject* hit) {
    std::vector<Handle<GameObject>> chain;
    for (GameObject* o = hit; o; o = o->parent()) chain.emplace_back(o);
    return chain;
}

// Whether the hovered chain already is the hit object and its parents (a pointer held still).
bool sameChain(const std::vector<Handle<GameObject>>& chain, GameObject* hit) {
    // Both the order and the length must match. With no hit, only an empty chain is the same, and
    // a handle whose object is gone compares as different.
    size_t i = 0;
    for (GameObject* o = hit; o; o = o->parent(), ++i)
        if (i >= chain.size() || chain[i].get() != o) return false;
    return i == chain.size();
}

bool inChain(const std::vector<Handle<GameObject>>& chain, const GameObject* o) {
    return std::any_of(chain.begin(), chain.end(), [&](const Handle<GameObject>& h) { return h.get() == o; });
}

PointerEventData dataFor(PointerId id, glm::vec2 pixel, const UIHit& hit, const PointerState& p) {
    PointerEventData d;
    d.pointerId = id;
    d.screenPosition = pixel;
    d.pointerPress = p.press.get();
    d.pointerEnter = hit ? &hit.graphic->gameObject() : nullptr;
    // Off every target, the pressed object's canvas supplies the units, so a pointer dragged away
    // from its widget still reports a canvas position. With neither a hit nor a press, position
    // stays zero.
    if (hit) d.position = hit.canvasPoint;
    else if (Canvas* c = p.press ? p.press->GetComponentInParent<Canvas>() : nullptr) d.position = c->screenToCanvas(pixel);
    d.pressPosition = p.pressPosition;
    return d;
}

// Exit for the objects the pointer left, enter for those it reached.
void updateHover(PointerState& p, const UIHit& hit, const PointerEventData& data) {
    if (sameChain(p.hovered, hit ? &hit.graphic->gameObject() : nullptr)) return;  // nothing entered or left
    std::vector<Handle<GameObject>> now = hit ? chainOf(&hit.graphic->gameObject()) : std::vector<Handle<GameObject>>{};
    const std::vector<Handle<GameObject>> before = p.hovered;
    // The new chain is stored before any callback runs; the loops work on the two local copies.
    p.hovered = now;
    // Exits run from the deepest object outwards and enters from the outermost inwards. Moving
    // between two siblings in one panel exits the first and enters the second, while the panel
    // hears nothing.
    for (const Handle<GameObject>& h : before)
        if (GameObject* o = h.get(); o && !inChain(now, o)) forEachHandler(o, [&](IPointerHandler& x) { x.OnPointerExit(data); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (GameObject* o = it->get(); o && !inChain(before, o)) forEachHandler(o, [&](IPointerHandler& x) { x.OnPointerEnter(data); });
}

}  // namespace

struct EventSystem::Impl {
    explicit Impl(EngineContext& c) : ctx(c) {}

    EngineContext& ctx;
    std::map<PointerId, PointerState> pointers;
    Handle<GameObject> selected;
    // Kept between calls: a held finger is raycast every frame.
    std::vector<Canvas*> canvases;
    std::vector<UIGraphic*> targets;

    UIHit raycast(glm::vec2 pixel);
    void select(GameObject* object);
    void down(PointerId id, glm::vec2 pixel, uint64_t serial);
    void move(PointerId id, glm::vec2 pixel);
    void up(PointerId id, glm::vec2 pixel);
};

UIHit EventSystem::Impl::raycast(glm::vec2 pixel) {
    ctx.ui.rootCanvases(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        targets.clear();
        collectTargets(canvas->gameObject(), true, targets);
        const glm::vec2 point = canvas->screenToCanvas(pixel);
        for (auto g = targets.rbegin(); g != targets.rend(); ++g)
            if ((*g)->raycast(point)) return UIHit{*g, canvas, point};
    }
    return UIHit{};
}

void EventSystem::Impl::select(GameObject* object) {
    GameObject* old = selected.get();
    if (old == object) return;
    selected.reset(object);
    if (old)
        for (const auto& c : std::vector(old->components()))
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get())) h->OnDeselect();
    if (object)
        for (const auto& c : std::vector(object->components()))
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get())) h->OnSelect();
}

void EventSystem::Impl::down(PointerId id, glm::vec2 pixel, uint64_t serial) {
    PointerState& p = pointers[id];
    const UIHit hit = raycast(pixel);
    p.down = true;
    p.pressSerial = serial;
    p.overUI = bool(hit);
    p.press.reset();
    p.pressPosition = hit ? hit.canvasPoint : glm::vec2(0);
    if (hit) ctx.input.catchPress(serial);
    updateHover(p, hit, dataFor(id, pixel, hit, p));
    GameObject* handler = hit ? handlerFor(&hit.graphic->gameObject()) : nullptr;
    p.press.reset(handler);
    select(handler && handler->GetComponent<ISelectHandler>() ? handler : nullptr);
    if (handler) {
        const PointerEventData data = dataFor(id, pixel, hit, p);
        forEachHandler(handler, [&](IPointerHandler& x) { x.OnPointerDown(data); });
    }
}

void EventSystem::Impl::move(PointerId id, glm::vec2 pixel) {
    PointerState& p = pointers[id];
    if (id != kMousePointer && !p.down) return;
    const UIHit hit = raycast(pixel);
    p.overUI = bool(hit) || (p.down && ctx.input.isPressCaught(p.pressSerial));
    updateHover(p, hit, dataFor(id, pixel, hit, p));
}

void EventSystem::Impl::up(PointerId id, glm::vec2 pixel) {
    PointerState& p = pointers[id];
    if (!p.down) return;
    const UIHit hit = raycast(pixel);
    const PointerEventData data = dataFor(id, pixel, hit, p);
    GameObject* pressed = p.press.get();
    if (pressed) forEachHandler(pressed, [&](IPointerHandler& x) { x.OnPointerUp(data); });
    // A click needs the release on the same handler object as the press.
    if (pressed && hit && handlerFor(&hit.graphic->gameObject()) == pressed)
        forEachHandler(pressed, [&](IPointerHandler& x) { x.OnPointerClick(data); });
    p.down = false;
    p.press.reset();
    if (id != kMousePointer) {
        updateHover(p, UIHit{}, data);  // a lifted finger is over nothing
        pointers.erase(id);
    } else {
        p.overUI = bool(hit);
    }
}

EventSystem::EventSystem(EngineContext& ctx) : impl_(std::make_unique<Impl>(ctx)) {}
EventSystem::~EventSystem() = default;

UIHit EventSystem::raycast(glm::vec2 pixel) { return impl_->raycast(pixel); }

void EventSystem::process() {
    Impl& s = *impl_;
    for (const PointerEvent& e : s.ctx.input.pointerEvents()) {
        switch (e.type) {
        case PointerEventType::Down: s.down(e.id, e.position, e.press); break;
        case PointerEventType::Move: s.move(e.id, e.position); break;
        case PointerEventType::Up: s.up(e.id, e.position); break;
        }
    }
    // Widgets may have appeared or gone under a pointer that did not move.
    for (auto& [id, p] : s.pointers) {
        const auto at = s.ctx.input.pointerPosition(id);
        if (!at) continue;
        const UIHit hit = s.raycast(*at);
        p.overUI = bool(hit) || (p.down && s.ctx.input.isPressCaught(p.pressSerial));
        updateHover(p, hit, dataFor(id, *at, hit, p));
    }
}

bool EventSystem::pointerOverUI(PointerId id) const {
    const auto it = impl_->pointers.find(id);
    return it != impl_->pointers.end() && it->second.overUI;
}

GameObject* EventSystem::selected() const { return impl_->selected.get(); }

void EventSystem::setSelected(GameObject* object) { impl_->select(object); }

void EventSystem::reset() {
    impl_->pointers.clear();
    impl_->selected.reset();
}

}  // namespace eng
