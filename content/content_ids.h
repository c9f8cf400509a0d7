#pragma once
// The asset ids of the templates the gameplay scene loads through the asset service.

namespace content::ids {
inline constexpr const char* kCharacter = "characters/player";
inline constexpr const char* kCarHeadsUpCanvas = "ui/car_heads_up";
inline constexpr const char* kCarInputCanvas = "ui/car_input";
inline constexpr const char* kHorse = "animals/horse";
inline constexpr const char* kOpenWorldObjects = "world/open_world_objects";
inline constexpr const char* kStoryMissions[] = {"missions/story_1", "missions/story_2", "missions/story_3",
                                                 "missions/story_4"};
// The virtual axes the on-screen joystick feeds and the character reads.
inline constexpr const char* kHorizontalAxis = "Horizontal";
inline constexpr const char* kVerticalAxis = "Vertical";
}  // namespace content::ids
