/*
 * Each builder here makes one named object under a parent and returns a reference into it, so
 * callers can go on setting fields. Apart from canvas, they all get their rectangle from element
 * and then add components to that same object. The richer ones stack on the simpler: hint on
 * panel, choice on button and text, touchArea on image. Nothing is kept between calls.
 */
#include "content/ui_kit.h"

namespace content::ui {

engine::Canvas& canvas(const std::string& name, engine::Transform* parent, int sortingOrder) {
    engine::RectTransform& rect = engine::RectTransform::create(name, parent);
    auto& c = rect.gameObject().addComponent<engine::Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

engine::RectTransform& element(const std::string& name, engine::Transform& parent, const Box& box) {
    engine::RectTransform& rect = engine::RectTransform::create(name, &parent);
    // A negative anchor x is the mark of kFill. Only x is tested, and the box's offset and size
    // are then ignored.
    if (box.anchor.x < 0.0f) {
        rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.setSizeDelta({0.0f, 0.0f});
        rect.setAnchoredPosition({0.0f, 0.0f});
        return rect;
    }
    // With both anchors on one point the size delta is the element's whole size, whatever the
    // parent measures.
    rect.setAnchors(box.anchor, box.anchor);
    rect.setSizeDelta(box.size);
    rect.setAnchoredPosition(box.offset);
    return rect;
}

engine::GameObject& panel(const std::string& name, engine::Transform& parent, const Box& box, bool active) {
    engine::RectTransform& rect = element(name, parent, box);
    auto& background = rect.gameObject().addComponent<engine::Image>();
    background.color = {0.0f, 0.0f, 0.0f, 0.6f};
    rect.gameObject().setActive(active);
    return rect.gameObject();
}

engine::GameObject& hint(const std::string& name, engine::Transform& parent, const Box& box, const std::string& caption,
                         int captionSize) {
    engine::GameObject& h = panel(name, parent, box, false);
    // The pointer can be used unchecked because panel has just added the image.
    h.getComponent<engine::Image>()->raycastTarget = false;
    if (!caption.empty()) text(name + "Caption", h.transform(), kFill, caption, captionSize);
    return h;
}

engine::Button& button(const std::string& name, engine::Transform& parent, const Box& box, const std::string& label,
                       int labelSize) {
    engine::RectTransform& rect = element(name, parent, box);
    // The name must match the "button" entry of the palette, which is where its colour comes from.
    rect.gameObject().addComponent<engine::Image>().sprite = "button";
    auto& b = rect.gameObject().addComponent<engine::Button>();
    if (!label.empty()) {
        auto& t = text(name + "Label", rect.transform(), kFill, label, labelSize);
        t.raycastTarget = false;
    }
    return b;
}

Choice choice(const std::string& name, engine::Transform& parent, const Box& box, const std::string& label) {
    engine::Button& b = button(name, parent, box, label);
    // For a button 100 high at offset y 0, the mark's centre is at 0 - (50 + 25) = -75. Being 40
    // high, it starts at -55, 5 pixels under the button's edge at -50. The anchor is copied, so a
    // kFill box would stretch the mark over the parent too.
    const Box below{box.anchor, box.offset - glm::vec2(0.0f, box.size.y * 0.5f + 25.0f), {box.size.x, 40.0f}};
    engine::GameObject& mark = text(name + "Selected", parent, below, "SELECTED", kFigureSize).gameObject();
    mark.setActive(false);
    return {b, mark};
}

engine::Text& text(const std::string& name, engine::Transform& parent, const Box& box, const std::string& value,
                   int fontSize) {
    engine::RectTransform& rect = element(name, parent, box);
    auto& t = rect.gameObject().addComponent<engine::Text>();
    t.text = value;
    t.fontSize = fontSize;
    // Text lies over its button or panel, so it must not take the touches meant for them.
    t.raycastTarget = false;
    return t;
}

engine::Slider& slider(const std::string& name, engine::Transform& parent, const Box& box) {
    engine::RectTransform& rect = element(name, parent, box);
    rect.gameObject().addComponent<engine::Image>().sprite = "slider";
    return rect.gameObject().addComponent<engine::Slider>();
}

engine::Image& image(const std::string& name, engine::Transform& parent, const Box& box, const std::string& sprite,
                     bool catchesTouches) {
    engine::RectTransform& rect = element(name, parent, box);
    auto& i = rect.gameObject().addComponent<engine::Image>();
    i.sprite = sprite;
    i.raycastTarget = catchesTouches;
    return i;
}

engine::Image& touchArea(const std::string& name, engine::Transform& parent, const Box& box) {
    engine::Image& i = image(name, parent, box, "", true);
    i.touchOnly = true;
    return i;
}

}  // namespace content::ui
