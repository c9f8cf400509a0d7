#pragma once
// Values one scene hands to the next, and the names of the most used preference keys. They are
// process-wide on purpose: they survive every scene load and start afresh with each run.

#include <string>

struct PrefManager {
    static inline std::string SceneName = "Terrain";  // declared; read by nothing
    static inline std::string Coin = "Coin";
    static inline std::string PlayerCarNumber = "PlayerCarNumber";
    static inline std::string Xp = "Xp";
    static inline std::string Distance = "TotalDistnace";  // declared (spelled so); read by nothing

    // The next story build replays the mission just completed.
    static inline bool isRestarted = false;
    // The story mission being played, 0 to 3 (4 after the fourth is completed, until brought back).
    static inline int MissionIndex = 0;
};
