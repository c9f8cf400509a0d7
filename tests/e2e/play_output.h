#pragma once
// Reading what `offroad play` printed: one command's output, a position from `state`, counts.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace e2e {

struct Position {
    float x = NAN, y = NAN, z = NAN;
};

// What the program printed for the nth (0-based) run of `command`: the lines after its echo up
// to the next echo; empty when there is no such run.
inline std::string outputOf(const std::string& out, const std::string& command, int nth) {
    const std::string echo = "> " + command + "\n";
    std::size_t at = std::string::npos;
    for (int i = 0; i <= nth; ++i) {
        at = out.find(echo, at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return {};
    }
    const std::size_t from = at + echo.size();
    const std::size_t to = out.find("\n> ", from - 1);
    return out.substr(from, to == std::string::npos ? std::string::npos : to - from + 1);
}

// Every output of `command`, in order.
inline std::vector<std::string> outputsOf(const std::string& out, const std::string& command) {
    std::vector<std::string> all;
    for (int i = 0;; ++i) {
        std::string one = outputOf(out, command, i);
        if (one.empty()) return all;
        all.push_back(std::move(one));
    }
}

// The position on the line of a `state` output that starts with `what` ("player: ", "car: ").
inline Position positionIn(const std::string& state, const std::string& what) {
    Position p;
    std::size_t line = state.rfind(what, 0) == 0 ? 0 : state.find("\n" + what);
    if (line == std::string::npos) return p;
    const std::size_t open = state.find(" at (", line);
    if (open != std::string::npos) std::sscanf(state.c_str() + open, " at (%f, %f, %f)", &p.x, &p.y, &p.z);
    return p;
}

inline float planar(Position a, Position b) { return std::hypot(a.x - b.x, a.z - b.z); }

inline std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace e2e
