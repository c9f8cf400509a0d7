#pragma once
// Media data shared by many components: clips, textures, sprites, materials. Content makes them
// once and hands out shared pointers; a Library finds them again by name.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

class Resource {
public:
    explicit Resource(std::string name) : name_(std::move(name)) {}
    virtual ~Resource() = default;
    Resource(const Resource&) = default;
    Resource& operator=(const Resource&) = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

// Named media of one kind. Adding a second one under a name replaces the first (one warning).
template <class T>
class Library {
public:
    explicit Library(Log& log, const char* kind) : log_(log), kind_(kind) {}

    std::shared_ptr<T> add(std::shared_ptr<T> item);
    // Null when absent, silently (content asks "is there one?").
    std::shared_ptr<T> find(std::string_view name) const;
    // Null when absent, with one warning per missing name.
    std::shared_ptr<T> get(std::string_view name);
    std::size_t size() const { return items_.size(); }
    std::vector<std::string> names() const;

private:
    Log& log_;
    const char* kind_;
    std::map<std::string, std::shared_ptr<T>, std::less<>> items_;
    std::set<std::string, std::less<>> reported_;
};

// Out of line: Log is only declared here.
void reportLibrary(Log& log, bool replaced, const char* kind, std::string_view name);

template <class T>
std::shared_ptr<T> Library<T>::add(std::shared_ptr<T> item) {
    if (!item) return nullptr;
    auto [it, inserted] = items_.insert_or_assign(item->name(), item);
    if (!inserted) reportLibrary(log_, true, kind_, item->name());
    return item;
}

template <class T>
std::shared_ptr<T> Library<T>::find(std::string_view name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

template <class T>
std::shared_ptr<T> Library<T>::get(std::string_view name) {
    if (auto found = find(name)) return found;
    if (reported_.emplace(name).second) reportLibrary(log_, false, kind_, name);
    return nullptr;
}

template <class T>
std::vector<std::string> Library<T>::names() const {
    std::vector<std::string> out;
    for (const auto& [name, item] : items_) out.push_back(name);
    return out;
}

}  // namespace engine
