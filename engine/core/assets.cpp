/*
 * Queues asset requests and completes them later through handles shared with the callers. The
 * request methods push onto pending_, and process() counts each request down, takes out those that
 * are due, and either completes them from the catalog or fails them with a logged reason.
 * Releasing a handle does not remove its request from the queue; process() drops it when it falls
 * due.
 */
#include "engine/core/assets.h"

#include "engine/core/log.h"

namespace engine {

InstantiateHandle AssetRef::instantiateAsync(Transform* parent) const {
    return AssetService::current().instantiateAsync(id, std::nullopt, parent);
}

InstantiateHandle AssetRef::instantiateAsync(const glm::vec3& position, const glm::quat& rotation,
                                             Transform* parent) const {
    return AssetService::current().instantiateAsync(id, Pose{position, rotation}, parent);
}

LoadHandle AssetRef::loadAssetAsync() const { return AssetService::current().loadAsync(id); }

// An id already in the catalog has its prefab replaced.
void AssetService::add(const std::string& id, Prefab prefab) { catalog_[id] = std::move(prefab); }

// The pointer stays valid while other ids are added, as map nodes do not move; adding the same id
// again changes the prefab it points to.
const Prefab* AssetService::find(std::string_view id) const {
    auto it = catalog_.find(id);
    return it == catalog_.end() ? nullptr : &it->second;
}

InstantiateHandle AssetService::instantiateAsync(std::string_view id, std::optional<Pose> pose, Transform* parent) {
    auto handle = InstantiateHandle::make(std::string(id));
    // The latency is copied in, so changing it later does not affect this request. hasParent
    // records that a parent was asked for, because an empty ref alone cannot tell "none given"
    // from "destroyed since".
    Request r{std::string(id), latencyFrames_, handle, std::nullopt, pose, {}, parent != nullptr, nullptr};
    if (parent) r.parent = Ref<GameObject>(parent->gameObject());
    pending_.push_back(std::move(r));
    return handle;
}

InstantiateHandle AssetService::instantiateAsyncFor(const Object& owner, std::string_view id,
                                                  std::optional<Pose> pose, Transform* parent) {
    InstantiateHandle handle = instantiateAsync(id, pose, parent);
    // Relies on instantiateAsync() having just pushed its request at the back.
    pending_.back().owner = owner.life();
    return handle;
}

LoadHandle AssetService::loadAsync(std::string_view id) {
    auto handle = LoadHandle::make(std::string(id));
    pending_.push_back(Request{std::string(id), latencyFrames_, std::nullopt, handle, std::nullopt, {}, false, nullptr});
    return handle;
}

void AssetService::release(InstantiateHandle& handle) {
    if (!handle.isValid()) {
        log_.warning("released an asset handle that is not valid: '" + handle.key() + "'");
        return;
    }
    handle.markReleased();
    // Before the copy lands there is nothing to destroy; process() later finds the handle no
    // longer valid and makes no copy.
    if (GameObject* copy = handle.result().get()) GameObject::destroy(copy);
}

void AssetService::release(LoadHandle& handle) {
    if (!handle.isValid()) {
        log_.warning("released an asset handle that is not valid: '" + handle.key() + "'");
        return;
    }
    handle.markReleased();
}

bool AssetService::anyLocatorLocatesTemplate(std::string_view id) const {
    for (const auto& locator : locators_) {
        if (locator->locatesTemplate(id)) return true;
    }
    return false;
}

void AssetService::process() {
    if (pending_.empty()) return;
    // Completions may request more; those wait for a later frame.
    std::vector<Request> due;
    // Due requests leave pending_ before any completes, since a completion may push to that
    // vector. A count of 1 falls due on the next call, a count of 3 on the third.
    std::erase_if(pending_, [&](Request& r) {
        if (--r.framesLeft > 0) return false;
        due.push_back(std::move(r));
        return true;
    });
    for (Request& r : due) {
        const Prefab* prefab = find(r.id);
        std::string reason;
        // The first matching reason wins, so an id set to fail does so even when it is in the
        // catalog. An empty reason guarantees a non-null prefab, which both success paths
        // dereference.
        if (failing_.count(r.id)) {
            reason = "load of '" + r.id + "' failed";
        } else if (!prefab) {
            reason = "no asset '" + r.id + "' in the catalog";
        } else if (r.hasParent && !r.parent) {
            reason = "the parent of '" + r.id + "' was destroyed before it loaded";
        } else if (r.owner && !r.owner->alive) {
            reason = "the requester of '" + r.id + "' was destroyed before it loaded";
        }
        if (r.load) {
            if (reason.empty()) {
                r.load->complete(AsyncStatus::Succeeded, *prefab);
            } else {
                log_.warning(reason);
                r.load->complete(AsyncStatus::Failed, Prefab{}, reason);
            }
            continue;
        }
        if (!reason.empty()) {
            log_.warning(reason);
            r.copy->complete(AsyncStatus::Failed, {}, reason);
            continue;
        }
        // Tested after the reasons, so a released request for an unknown id still logs its
        // warning.
        if (!r.copy->isValid()) continue;  // released before it landed
        GameObject& copy = prefab->instantiate(r.pose, r.hasParent ? &r.parent->transform() : nullptr);
        r.copy->complete(AsyncStatus::Succeeded, Ref<GameObject>(copy));
    }
}

void AssetService::cancelSceneRequests() {
    std::vector<Request> cancelled;
    std::erase_if(pending_, [&](Request& r) {
        // Plain loads stay queued, as they place nothing in a scene. The copies are moved out
        // first, so a request made by a completion below joins pending_ and is not cancelled here.
        if (!r.copy) return false;
        cancelled.push_back(std::move(r));
        return true;
    });
    for (Request& r : cancelled) r.copy->complete(AsyncStatus::Failed, {}, "scene unloaded before '" + r.id + "' loaded");
}

}  // namespace engine
