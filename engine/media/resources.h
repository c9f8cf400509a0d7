#pragma once
// Media loaded by path ("material/path_mat"), as content registered it. A load names the type it
// expects: a missing path or one holding another kind gives null and one warning line.

#include "engine/media/resource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class ResourceRegistry {
public:
    explicit ResourceRegistry(Log& log) : log_(log) {}

    // Registers `resource` under `path`, replacing what was there.
    void add(std::string path, std::shared_ptr<Resource> resource);
    bool contains(std::string_view path) const { return byPath_.find(path) != byPath_.end(); }

    template <class T>
    std::shared_ptr<T> load(std::string_view path) const;

private:
    std::shared_ptr<Resource> lookUp(std::string_view path) const;
    void reportWrongType(std::string_view path, const std::type_info& wanted) const;

    Log& log_;
    std::map<std::string, std::shared_ptr<Resource>, std::less<>> byPath_;
};

template <class T>
std::shared_ptr<T> ResourceRegistry::load(std::string_view path) const {
    static_assert(std::is_base_of_v<Resource, T>, "resources derive from engine::Resource");
    std::shared_ptr<Resource> found = lookUp(path);
    if (!found) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(found);
    if (!typed) reportWrongType(path, typeid(T));
    return typed;
}

}  // namespace engine

// The game's facade: Resources::load<engine::Material>("material/path_mat").
struct Resources {
    static engine::ResourceRegistry& registry();
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) { return registry().template load<T>(path); }
    static void add(std::string path, std::shared_ptr<engine::Resource> resource) {
        registry().add(std::move(path), std::move(resource));
    }
};
