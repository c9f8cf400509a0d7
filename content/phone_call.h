#pragma once
// The friend's phone call: the incoming-call panel with its draggable icon, the split-screen view
// with the typed dialogue, and the voices of the dialogue lines.

#include <vector>

class GameManager;
struct DialougesClass;
struct SoundData;

namespace content {

// The conversation of every story mission, in playing order: the friend speaks first.
std::vector<DialougesClass> phoneCallDialogue();

// The voices' clips; then their entries in the sound service's list.
void registerPhoneCallVoices();
void addPhoneCallVoices(std::vector<SoundData>& sounds);

// The call panel on a canvas of its own (with the hub's drag hint), and the dialogue inside the
// hub's split-screen view; fills CallPanel and TutCallImage. After the gameplay canvas is built.
void buildPhoneCall(GameManager& hub);

}  // namespace content
