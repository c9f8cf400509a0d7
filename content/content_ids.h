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
// Open-world mission templates, in the order of the container's lists (a start trigger names
// one by kind and index).
inline constexpr const char* kCheckPointMissions[] = {"missions/open_world/check_points_1", "missions/open_world/check_points_2"};
inline constexpr const char* kWoodMissions[] = {"missions/open_world/wood_1", "missions/open_world/wood_2"};
inline constexpr const char* kTrolleyMissions[] = {"missions/open_world/trolley_1"};
// The virtual axes the on-screen joystick feeds and the character reads.
inline constexpr const char* kHorizontalAxis = "Horizontal";
inline constexpr const char* kVerticalAxis = "Vertical";
}  // namespace content::ids
