/*
 * Stores resources by path, looks them up for the typed load(), and words the warnings for both
 * this registry and the named libraries.
 */
#include "engine/media/resources.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

namespace engine {

// The libraries are templates in a header that only declares Log, so their warnings are written
// here.
void reportLibrary(Log& log, bool replaced, const char* kind, std::string_view name) {
    if (replaced) {
        log.warning(std::string(kind) + " '" + std::string(name) + "' was registered twice; the later one is kept");
    } else {
        log.warning("no " + std::string(kind) + " named '" + std::string(name) + "'");
    }
}

void ResourceRegistry::add(std::string path, std::shared_ptr<Resource> resource) {
    if (!resource) {
        log_.warning("resource '" + path + "' was registered empty and is ignored");
        return;
    }
    // An existing path is overwritten without a warning, unlike a repeated name in a Library.
    byPath_.insert_or_assign(std::move(path), std::move(resource));
}

std::shared_ptr<Resource> ResourceRegistry::lookUp(std::string_view path) const {
    auto it = byPath_.find(path);
    // Any kind of resource is returned; load() checks the type afterwards.
    if (it != byPath_.end()) return it->second;
    // Misses are not remembered, so each failed lookup warns again.
    log_.warning("no resource at '" + std::string(path) + "'");
    return nullptr;
}

void ResourceRegistry::reportWrongType(std::string_view path, const std::type_info& wanted) const {
    log_.warning("resource '" + std::string(path) + "' is not of the requested kind; nothing was loaded");
}

}  // namespace engine

engine::ResourceRegistry& Resources::registry() { return engine::Runtime::current().media().resources(); }
