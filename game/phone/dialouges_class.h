#pragma once
// One exchange of the phone call: a line for each speaker with its voice, per story mission.
// Each array is indexed by the story mission (PrefManager::MissionIndex, 0 to 3).

#include <string>
#include <vector>

struct DialougesClass {
    std::vector<std::string> Character1Lines;
    std::vector<std::string> Character1AudioName;  // sound names; empty: no voice
    std::vector<std::string> Character2Lines;
    std::vector<std::string> Character2AudioName;
};
