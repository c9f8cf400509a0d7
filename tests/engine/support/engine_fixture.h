#pragma once
// A fresh runtime per test, and a behaviour that records its life-cycle calls.

#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    // Declared before the runtime so that callbacks of its final teardown can still record.
    std::vector<std::string> journal;
    engine::Runtime runtime;

    void step(float dt = 1.0f / 60.0f) { runtime.step(dt); }
    void stepFor(float seconds, float dt = 0.02f) { runtime.stepFor(seconds, dt); }
    engine::Log& log() { return runtime.log(); }
};

// Appends "name:callback" to a shared journal.
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onAwake;  // lets a row act inside awake

    Recorder(std::vector<std::string>& j, std::string l) : journal(&j), label(std::move(l)) {}

    void awake() override {
        note("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* what) { journal->push_back(label + ":" + what); }
};

}  // namespace enginetest
