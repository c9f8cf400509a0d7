#pragma once
// The asset service: a catalog of templates by id, loaded and copied asynchronously. Every
// request completes on a later frame (one by default), on the game thread, in the frame's
// asset phase; tests can fail an id or slow everything down by frames.

#include "engine/core/async_handle.h"
#include "engine/core/prefab.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Log;

using InstantiateHandle = AsyncHandle<Ref<GameObject>>;
using LoadHandle = AsyncHandle<Prefab>;

// Answers whether it can find an id, as a template of scene objects.
class AssetLocator {
public:
    virtual ~AssetLocator() = default;
    virtual bool locatesTemplate(std::string_view id) const = 0;
};

// What a field names: an id in the catalog.
struct AssetRef {
    std::string id;

    bool runtimeKeyIsValid() const { return !id.empty(); }
    InstantiateHandle instantiateAsync(Transform* parent = nullptr) const;
    InstantiateHandle instantiateAsync(const glm::vec3& position, const glm::quat& rotation,
                                       Transform* parent = nullptr) const;
    LoadHandle loadAssetAsync() const;
};

class AssetService {
public:
    explicit AssetService(Log& log) : log_(log) {}
    static AssetService& current();

    void add(const std::string& id, Prefab prefab);
    const Prefab* find(std::string_view id) const;

    InstantiateHandle instantiateAsync(std::string_view id, std::optional<Pose> pose = std::nullopt,
                                       Transform* parent = nullptr);
    // The same for an owner: if the owner is destroyed before the copy lands, no copy is made and
    // the handle fails, so nothing is left behind for a caller that is gone.
    InstantiateHandle instantiateAsyncFor(const Object& owner, std::string_view id,
                                          std::optional<Pose> pose = std::nullopt, Transform* parent = nullptr);
    LoadHandle loadAsync(std::string_view id);
    // A released copy handle destroys its copy; a released load handle just ends.
    void release(InstantiateHandle& handle);
    void release(LoadHandle& handle);

    void addLocator(std::shared_ptr<AssetLocator> locator) { locators_.push_back(std::move(locator)); }
    // Asks the locators in order; stops at the first that knows the id.
    bool anyLocatorLocatesTemplate(std::string_view id) const;

    // Test controls.
    void failId(const std::string& id) { failing_.insert(id); }
    void clearFailures() { failing_.clear(); }
    void setLatencyFrames(int frames) { latencyFrames_ = frames < 1 ? 1 : frames; }
    int latencyFrames() const { return latencyFrames_; }
    std::size_t pendingCount() const { return pending_.size(); }

    // Runtime phases.
    void process();
    // Copies requested in a scene that is going away would land in the next one: fail them.
    void cancelSceneRequests();

private:
    struct Request {
        std::string id;
        int framesLeft;
        std::optional<InstantiateHandle> copy;
        std::optional<LoadHandle> load;
        std::optional<Pose> pose;
        Ref<GameObject> parent;
        bool hasParent = false;
        std::shared_ptr<const ObjectLife> owner;
    };

    Log& log_;
    std::map<std::string, Prefab, std::less<>> catalog_;
    std::vector<std::shared_ptr<AssetLocator>> locators_;
    std::vector<Request> pending_;
    std::set<std::string, std::less<>> failing_;
    int latencyFrames_ = 1;
};

}  // namespace engine
