/*
 * Finds which UI graphics lie under each finger and the mouse, and turns their movement into
 * enter, exit, press, drag, release and click calls. candidates() walks the canvases in draw
 * order; drawing reads that list forwards and raycasts read it backwards, so what is painted last
 * is hit first. process() runs once a frame, places the canvases, then feeds each pointer through
 * processPointer(), whose state lives in pointers_ from one frame to the next. Handlers may
 * destroy objects in the middle of a dispatch, which is why targets are held as Ref and read again
 * after calls. The EventSystem functions at the end forward to the current Runtime.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine {

namespace {

// The enabled handlers of kind H on an active object, with their components so a handler
// destroyed by an earlier one in the same dispatch can be skipped.
template <class H>
std::vector<std::pair<Component*, H*>> handlersOn(GameObject& go) {
    // The list is built before anything is called, so a handler that adds or removes components
    // does not disturb the loop over them.
    std::vector<std::pair<Component*, H*>> out;
    if (!go.alive() || !go.activeInHierarchy()) return out;
    for (const auto& c : go.components()) {
        if (!c->alive()) continue;
        // Only a Behaviour can be switched off; any other component that implements H counts as
        // enabled.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) out.emplace_back(c.get(), h);
    }
    return out;
}

template <class H>
bool execute(GameObject* go, PointerEventData& e, void (H::*method)(PointerEventData&)) {
    if (!go) return false;
    auto handlers = handlersOn<H>(*go);
    for (auto [component, handler] : handlers) {
        if (component->alive()) (handler->*method)(e);
    }
    return !handlers.empty();
}

// The object nearest to `go`, itself first, then up through its parents, that handles H.
template <class H>
GameObject* handlerFor(GameObject* go) {
    // A disabled handler does not stop the climb, so the event goes to the next parent that can
    // take it.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        if (!handlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
    }
    return nullptr;
}

// What a nested canvas that sorts itself takes from the tree above it: false when a canvas
// above is off; `blocked` as the canvas groups above leave its raycasts.
bool inheritedFromAbove(const Canvas& canvas, bool& blocked) {
    // Collected upwards but read from the root down, because a group with ignoreParentGroups
    // replaces what was decided above it. If the root group lets no touches through and a nearer
    // one ignores parents and blocks raycasts, `blocked` ends false; the other direction would
    // leave it true. Inactive parents need no test here, since the walk checks activeInHierarchy
    // itself.
    std::vector<GameObject*> above;
    for (Transform* t = canvas.transform().parent(); t; t = t->parent()) above.push_back(&t->gameObject());
    blocked = false;
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        for (Canvas* c : (*it)->getComponents<Canvas>()) {
            if (!c->isActiveAndEnabled()) return false;
        }
        for (CanvasGroup* g : (*it)->getComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
        }
    }
    return true;
}

// Climbs from `a` and stops at the first object that `b` is also under; null when they share no
// ancestor, as with two separate root canvases.
GameObject* commonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent()) {
        if (b->transform().isChildOf(*t)) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

UiEventSystem::UiEventSystem(InputSystem& input, Log& log) : input_(input), log_(log) {}
UiEventSystem::~UiEventSystem() = default;

std::uint64_t UiEventSystem::registerCanvas(Canvas& canvas) {
    canvases_.emplace_back(canvas);
    // The count only rises, so a destroyed canvas's number is not handed out again and creation
    // order stays unambiguous.
    return ++canvasesMade_;
}

std::vector<Canvas*> UiEventSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : canvases_) {
        if (Canvas* c = ref.get(); c && c->sortsItself()) roots.push_back(c);
    }
    // Canvases with (sorting order, creation) of (0, 3), (0, 1) and (-1, 5) come out as (-1, 5),
    // (0, 1), (0, 3).
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return roots;
}

std::vector<UiEventSystem::Candidate> UiEventSystem::candidates() const {
    std::vector<Candidate> out;
    // Pre-order walk: a parent draws under its children, earlier siblings under later ones. A
    // nested canvas that sorts itself is left out here and walked in its own place.
    auto walk = [&](auto& self, GameObject& go, bool blocked, bool start) -> void {
        // Returning here leaves out the whole subtree, as do the canvas tests below.
        if (!go.alive() || !go.activeInHierarchy()) return;
        for (Canvas* c : go.getComponents<Canvas>()) {
            // `start` lets the canvas the walk began at pass its own test. Without it a
            // self-sorting nested canvas would be skipped in its own turn as well as in its
            // parent's.
            if (!start && c->overrideSorting) return;
        }
        for (Canvas* c : go.getComponents<Canvas>()) {
            if (!c->isActiveAndEnabled()) return;
        }
        for (CanvasGroup* g : go.getComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            // `blocked` true means the graphics below take no touches. It is passed by value, so a
            // group affects its own subtree and not its siblings.
            blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
        }
        for (Graphic* g : go.getComponents<Graphic>()) {
            if (g->isActiveAndEnabled()) out.push_back({g, blocked});
        }
        for (Transform* child : go.transform().children()) self(self, child->gameObject(), blocked, false);
    };
    for (Canvas* c : canvasesInDrawOrder()) {
        bool blocked = false;
        // A nested canvas is walked on its own, so what its parents would have passed down has to
        // be worked out first.
        if (!c->isRootCanvas() && !inheritedFromAbove(*c, blocked)) continue;
        walk(walk, c->gameObject(), blocked, true);
    }
    return out;
}

std::vector<Graphic*> UiEventSystem::graphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (const Candidate& c : candidates()) {
        // Filtered here and not in candidates(), so a graphic that is not drawn can still be hit
        // by a raycast.
        if (c.graphic->isDrawn()) out.push_back(c.graphic);
    }
    return out;
}

std::vector<RaycastResult> UiEventSystem::raycastAll(glm::vec2 screenPoint) const {
    std::vector<RaycastResult> hits;
    std::vector<Candidate> all = candidates();
    // The index is signed so the loop can end below zero; an empty list starts at -1 and does
    // nothing. `depth` counts every candidate, drawn or not, and higher is nearer the top.
    for (int depth = static_cast<int>(all.size()) - 1; depth >= 0; --depth) {
        const Candidate& c = all[static_cast<std::size_t>(depth)];
        if (c.blocked || !c.graphic->raycastTarget || !c.graphic->containsScreenPoint(screenPoint)) continue;
        hits.push_back(RaycastResult{Ref<GameObject>(c.graphic->gameObject()), Ref<Graphic>(c.graphic), depth,
                                     screenPoint});
    }
    return hits;
}

RaycastResult UiEventSystem::raycast(glm::vec2 screenPoint) const {
    std::vector<RaycastResult> hits = raycastAll(screenPoint);
    return hits.empty() ? RaycastResult{} : hits.front();
}

GameObject* UiEventSystem::dragReceiverFor(GameObject* hit) { return handlerFor<IDragHandler>(hit); }

// The result points into pointers_, and process() erases a finger's entry when it lifts, so it
// should not be kept across frames.
const PointerEventData* UiEventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool UiEventSystem::isPointerOverGameObject(int pointerId) const {
    // Here -1 asks about every pointer, fingers included, although process() also files the mouse
    // under -1.
    if (pointerId == -1) {
        return std::any_of(pointers_.begin(), pointers_.end(),
                           [](const auto& entry) { return entry.second.data.pointerCurrentRaycast.isValid(); });
    }
    const PointerEventData* p = pointer(pointerId);
    return p && p->pointerCurrentRaycast.isValid();
}

void UiEventSystem::setSelectedGameObject(GameObject* object) { selected_ = Ref<GameObject>(object); }

void UiEventSystem::process() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    // Canvases must be in place before the raycasts below, or touches would be tested against last
    // frame's layout.
    for (Canvas* c : canvasesInDrawOrder()) c->syncToScreen();

    std::set<int> down;
    const std::vector<Touch> touches = input_.touches();
    for (const Touch& t : touches) {
        down.insert(t.fingerId);
        auto [it, fresh] = pointers_.try_emplace(t.fingerId);
        PointerState& p = it->second;
        if (fresh) {
            // A new pointer starts at its current position, so its first delta is zero and not a
            // jump from the origin.
            p.data.pointerId = t.fingerId;
            p.data.position = t.position;
        }
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        processPointer(p, t.position, t.phase == TouchPhase::Began, released, t.phase == TouchPhase::Canceled, true);
        // Erased at once, so a later touch that reuses the finger id starts with fresh state.
        if (released) pointers_.erase(t.fingerId);
    }
    // A finger that vanished without a lift (input state reset) lets go of what it held.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Negative ids are not fingers: the mouse's entry stays, with or without touches.
        if (it->first < 0 || down.contains(it->first)) {
            ++it;
            continue;
        }
        // Released as cancelled, so the held object gets its pointer-up but no click.
        release(it->second, true);
        enterExit(it->second.data, nullptr);
        it = pointers_.erase(it);
    }

    if (input_.mousePresent()) {
        const InputSystem::MouseState& m = input_.realMouse();
        auto [it, fresh] = pointers_.try_emplace(-1);
        if (fresh) {
            it->second.data.pointerId = -1;
            it->second.data.position = m.position;
        }
        // The mouse keeps its entry after a button is released, so it goes on hovering.
        processPointer(it->second, m.position, m.down[0], m.up[0], false, false);
    }
}

void UiEventSystem::processPointer(PointerState& p, glm::vec2 position, bool pressed, bool released,
                                   bool canceled, bool isTouch) {
    PointerEventData& e = p.data;
    // Taken before the old position is overwritten.
    e.delta = position - e.position;
    e.position = position;
    // The order from here matters: press() and release() both read this raycast, and hover is
    // updated first so an object is entered before it is pressed. A press and release in the same
    // frame both run, in that order, and can still make a click.
    e.pointerCurrentRaycast = raycast(position);
    enterExit(e, e.pointerCurrentRaycast.gameObject.get());
    if (pressed) press(p);
    drag(p);
    if (released) {
        release(p, canceled);
        if (isTouch) enterExit(e, nullptr);  // a lifted finger is over nothing
    }
}

void UiEventSystem::clearSelectionUnless(GameObject* hit) {
    // Compares the selectable that would take the press, not the object hit: pressing the label
    // inside a selected button climbs to the button and keeps the selection, while pressing empty
    // space clears it.
    if (handlerFor<Selectable>(hit) != selected_.get()) selected_.reset();
}

void UiEventSystem::press(PointerState& p) {
    PointerEventData& e = p.data;
    e.eligibleForClick = true;
    e.dragging = false;
    e.delta = glm::vec2(0.0f);
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.clickCount = 1;
    e.rawPointerPress = e.pointerCurrentRaycast.gameObject;

    clearSelectionUnless(e.rawPointerPress.get());
    GameObject* pressed = handlerFor<IPointerDownHandler>(e.rawPointerPress.get());
    if (pressed) {
        // Stored before the call, so the handler already sees itself as the pressed object.
        e.pointerPress = Ref<GameObject>(pressed);
        execute<IPointerDownHandler>(pressed, e, &IPointerDownHandler::onPointerDown);
    } else {
        // An object that handles only clicks gets no down event, but is remembered so release()
        // can match it.
        e.pointerPress = Ref<GameObject>(handlerFor<IPointerClickHandler>(e.rawPointerPress.get()));
    }
    // Looked up separately from the press, so a button inside a draggable list can take the press
    // while the list stands by for the drag.
    e.pointerDrag = Ref<GameObject>(handlerFor<IDragHandler>(e.rawPointerPress.get()));
    p.lastDragPosition = e.position;
}

void UiEventSystem::drag(PointerState& p) {
    PointerEventData& e = p.data;
    GameObject* target = e.pointerDrag.get();
    // Either nothing under the press handles drags or the target has since been destroyed.
    if (!target) {
        e.dragging = false;
        return;
    }
    if (!e.dragging) {
        // Small movements within the threshold still count as a press, so a slightly unsteady
        // finger can click.
        if (glm::distance(e.position, e.pressPosition) < kDragThreshold) return;
        e.delta = e.position - e.pressPosition;
        // Runs before `dragging` is set, so onBeginDrag still sees it as false.
        execute<IBeginDragHandler>(target, e, &IBeginDragHandler::onBeginDrag);
        e.dragging = true;
    }
    // A pointer that stands still sends no onDrag, though the drag stays active.
    if (e.position == p.lastDragPosition) return;
    // Another object took the press: the drag takes over, so that one is let go without a click.
    if (e.pointerPress.get() != e.pointerDrag.get()) {
        // Only when press and drag belong to different objects. When one object has both, it keeps
        // its press, and a release over it can still click after a drag.
        execute<IPointerUpHandler>(e.pointerPress.get(), e, &IPointerUpHandler::onPointerUp);
        e.eligibleForClick = false;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
    }
    // Measured from the last onDrag, or from the press for the first one. If a press at (100, 100)
    // moves to (112, 100) and that reaches the threshold, onBeginDrag and onDrag both get (12, 0)
    // in the same frame.
    e.delta = e.position - p.lastDragPosition;
    p.lastDragPosition = e.position;
    execute<IDragHandler>(e.pointerDrag.get(), e, &IDragHandler::onDrag);
}

void UiEventSystem::release(PointerState& p, bool canceled) {
    PointerEventData& e = p.data;
    GameObject* pressed = e.pointerPress.get();
    execute<IPointerUpHandler>(pressed, e, &IPointerUpHandler::onPointerUp);
    // A click needs the pointer to be let go over the object that took the press, or over a child
    // whose clicks climb to it; sliding off first gives only the pointer-up.
    GameObject* clickHandler = handlerFor<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.get());
    // Read again because onPointerUp may have destroyed the object or cleared the press.
    pressed = e.pointerPress.get();
    if (!canceled && pressed && pressed == clickHandler && e.eligibleForClick) {
        execute<IPointerClickHandler>(pressed, e, &IPointerClickHandler::onPointerClick);
    }
    // The end of a drag comes after the up and the click, and is sent for cancelled pointers too.
    if (e.dragging) execute<IEndDragHandler>(e.pointerDrag.get(), e, &IEndDragHandler::onEndDrag);
    // The mouse's state outlives the press, so anything left here would leak into its next one.
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress.reset();
    e.rawPointerPress.reset();
    e.pointerDrag.reset();
}

void UiEventSystem::enterExit(PointerEventData& e, GameObject* newEnter) {
    GameObject* old = e.pointerEnter.get();
    if (!newEnter || !old) {
        // Nothing is entered, or the object entered before is gone. The list is moved out first,
        // so the loop runs over a copy that handlers cannot change through the event.
        std::vector<Ref<GameObject>> hovered = std::move(e.hovered);
        e.hovered.clear();
        for (const Ref<GameObject>& h : hovered) execute<IPointerExitHandler>(h.get(), e, &IPointerExitHandler::onPointerExit);
        if (!newEnter) {
            e.pointerEnter.reset();
            return;
        }
        old = nullptr;
    }
    if (old == newEnter) return;
    // Moving from one label to another in the same panel exits the first and enters the second;
    // the panel, being common to both, gets neither call.
    GameObject* common = commonRoot(old, newEnter);
    for (Transform* t = old ? &old->transform() : nullptr; t && (!common || t != &common->transform());
         t = t->parent()) {
        GameObject* go = &t->gameObject();
        execute<IPointerExitHandler>(go, e, &IPointerExitHandler::onPointerExit);
        // Also drops entries whose objects have been destroyed.
        std::erase_if(e.hovered, [go](const Ref<GameObject>& h) { return h.get() == go || !h; });
    }
    e.pointerEnter = Ref<GameObject>(newEnter);
    for (Transform* t = &newEnter->transform(); t && (!common || t != &common->transform()); t = t->parent()) {
        execute<IPointerEnterHandler>(&t->gameObject(), e, &IPointerEnterHandler::onPointerEnter);
        // Every object up to the common parent is recorded, with or without an enter handler, so
        // the exits can be sent later even if the innermost one is destroyed.
        e.hovered.emplace_back(t->gameObject());
    }
}

}  // namespace engine

bool EventSystem::isPointerOverGameObject(int pointerId) {
    return engine::Runtime::current().ui().isPointerOverGameObject(pointerId);
}
engine::GameObject* EventSystem::gameObjectUnderPointer(int pointerId) {
    const engine::PointerEventData* p = engine::Runtime::current().ui().pointer(pointerId);
    // Null for a pointer that is unknown or over nothing. Unlike isPointerOverGameObject(), -1
    // here means the mouse alone.
    return p ? p->pointerCurrentRaycast.gameObject.get() : nullptr;
}
engine::GameObject* EventSystem::currentSelectedGameObject() {
    return engine::Runtime::current().ui().selectedGameObject();
}
void EventSystem::setSelectedGameObject(engine::GameObject* object) {
    engine::Runtime::current().ui().setSelectedGameObject(object);
}
