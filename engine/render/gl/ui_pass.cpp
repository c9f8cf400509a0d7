#include "engine/render/gl/ui_pass.h"

namespace engine::gl {

UiPass::UiPass(Runtime& runtime) : runtime_(runtime) {}
UiPass::~UiPass() = default;

void UiPass::draw(const ScreenMap& map) {}

}  // namespace engine::gl
