#pragma once
// Named virtual input axes: the on-screen joystick writes them, the controllers read them. One
// registry per runtime (a fresh test runtime starts empty). An axis lives as long as its
// runtime, so a reference to it stays valid while game objects of that runtime exist.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pkg::character {

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float value() const { return value_; }
    // NaN reads as 0 (a stick at rest); other values are kept as given.
    void update(float value) { value_ = value == value ? value : 0.0f; }

private:
    std::string name_;
    float value_ = 0.0f;
};

class VirtualAxisRegistry {
public:
    // The current runtime's registry.
    static VirtualAxisRegistry& current();

    bool exists(std::string_view name) const { return find(name) != nullptr; }
    VirtualAxis* find(std::string_view name) const;
    // The axis of that name, registered first if it was missing.
    VirtualAxis& findOrCreate(std::string_view name);

    // What a controller reads: the virtual axis when it is registered and off centre, else the
    // platform's axis of the same name (keyboard play on a desktop).
    float read(std::string_view name) const;

    std::size_t count() const { return axes_.size(); }

private:
    std::vector<std::unique_ptr<VirtualAxis>> axes_;  // unique_ptr: addresses stay put
};

}  // namespace pkg::character
