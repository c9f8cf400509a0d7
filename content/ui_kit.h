#pragma once
// Small builders for the editor's UI data: canvases, panels, buttons, texts and images placed by
// an anchor point on the parent, an offset in pixels and a size.

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <string>

namespace content::ui {

struct Box {
    glm::vec2 anchor{0.5f, 0.5f};  // point of the parent rectangle, 0..1 on each axis
    glm::vec2 offset{0.0f};        // pixels from that point to the element's centre
    glm::vec2 size{100.0f, 100.0f};
};

// Text sizes by role, in pixels of the 1920 x 1080 screen.
inline constexpr int kLabelSize = 44;   // a button's label
inline constexpr int kTitleSize = 60;   // a screen's or a panel's title
inline constexpr int kHintSize = 36;    // hints, messages, captions
inline constexpr int kFigureSize = 32;  // small figures: counts, prices, a car's numbers
inline constexpr int kMarkFigureSize = 22;  // a figure inside an 80 px mark: up to "9999.9"

// Full-screen stretch: the element covers its parent.
inline constexpr Box kFill{{-1.0f, -1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

engine::Canvas& canvas(const std::string& name, engine::Transform* parent = nullptr, int sortingOrder = 0);
engine::RectTransform& element(const std::string& name, engine::Transform& parent, const Box& box);
// A panel: an element with a background image that catches touches.
engine::GameObject& panel(const std::string& name, engine::Transform& parent, const Box& box, bool active = true);
// A hint, switched off until the game shows it: words (its NAME + "Caption" text, when given) on
// a dark backing that lets touches through to the control it points at.
engine::GameObject& hint(const std::string& name, engine::Transform& parent, const Box& box, const std::string& caption = "",
                         int captionSize = kHintSize);
engine::Button& button(const std::string& name, engine::Transform& parent, const Box& box, const std::string& label,
                       int labelSize = kLabelSize);
// A choice: a button with its selection mark, "SELECTED", just below it (a sibling, so it is no
// label), hidden until the choice is made.
struct Choice {
    engine::Button& button;
    engine::GameObject& mark;
};
Choice choice(const std::string& name, engine::Transform& parent, const Box& box, const std::string& label);
// The same, its button bound to `choose` with `index`; returns the mark.
template <class T>
engine::GameObject& choice(const std::string& name, engine::Transform& parent, const Box& box, const std::string& label,
                           T& target, void (T::*choose)(int), int index) {
    const Choice made = choice(name, parent, box, label);
    made.button.onClick.add(target, choose, index);
    return made.mark;
}
engine::Text& text(const std::string& name, engine::Transform& parent, const Box& box, const std::string& value,
                   int fontSize = kHintSize);
// A slider from 0 to 1 over its track.
engine::Slider& slider(const std::string& name, engine::Transform& parent, const Box& box);
engine::Image& image(const std::string& name, engine::Transform& parent, const Box& box, const std::string& sprite,
                     bool catchesTouches = false);
// Where a finger drags (a look area): it catches touches and draws nothing.
engine::Image& touchArea(const std::string& name, engine::Transform& parent, const Box& box);

}  // namespace content::ui
