// Screen: queueing, loading and dropping on-demand assets.

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/screens/base/LoadingView.h"

namespace brackmoor {

namespace {

// Queueing and dropping both resolve their paths here, so a folder is looked for at the same
// scaled location whether it is being loaded or removed.
std::filesystem::path locate(const std::string& path) {
    return InstanceMng::getResourcesMng()->getFileFromStorage(AssetPaths::withScale(path));
}

void enqueue(const std::string& path) {
    Root::assets()->enqueue(locate(path));
}

}  // namespace

std::string Screen::getAssetsOnDemandURL(const std::string& prefix) {
    return AssetPaths::root(prefix);
}

// Only queues the folders that carry the screen's name. An override that relies on this still has
// to call `loadAssets`, or nothing is read.
void Screen::setResourcesToLoad() {
    addResourcesFolderByName(mScreenName);
    addSpecialScreenResources(mScreenName);
}

// Waits in this screen's own catalogue until `loadAssets` copies it to the shared queue, whereas
// `queueResource` goes to that queue directly.
void Screen::addResourceToLoad(const std::string& name, ResourceType type) {
    mResourcesToLoadCatalog.add(name, type);
}

void Screen::queueResource(const std::string& name, ResourceType type) {
    enqueue(AssetPaths::file(name, type));
}

void Screen::addSpecialResourceToLoad(const std::string& file, const std::string& folder, ResourceType type) {
    enqueue(AssetPaths::specialFile(file, folder, type));
}

void Screen::addResourcesFolderByName(const std::string& folder) {
    InstanceMng::getResourcesMng()->addFolderResourcesToLoad(folder);
}

void Screen::addAudioResourcesFolderByName(const std::string& folder) {
    if (!folder.empty()) enqueue(PREFIX_AUDIO + folder);
}

void Screen::addDefinitionsFolderByName(const std::string& path) {
    if (!path.empty()) enqueue(path);
}

void Screen::addSpecialScreenResources(const std::string& name, const std::string& prefix) {
    if (name.empty()) return;
    if (const auto folder = AssetPaths::specialScreenFolder(name, prefix)) enqueue(*folder);
}

void Screen::loadAssets() {
    loadAssets({this, &Screen::notifyAssetsLoaded});
}

// While a screen opens behind its loading view its frames only wait for the load. Once it is shown, its frames are
// watched: a piece of GL's warm-up would hold up the map's first one, whose comic loads then.
void Screen::loadAssets(const Callback<>& onLoaded) {
    for (const auto& path : mResourcesToLoadCatalog.getPaths()) enqueue(path);
    Root::assets()->setWaitedFor(!mScreenFullyLoaded);
    Root::assets()->loadQueue({this, &Screen::onLoadProgress, onLoaded.retained()});
    // Put back at once, so that a load started by other code does not inherit this screen's
    // setting.
    Root::assets()->setWaitedFor(false);
}

void Screen::onLoadProgress(const Callback<>& onLoaded, double ratio) {
    if (mLoadingView) mLoadingView->setProgress(ratio);
    // Reports below 1 do no more than move the percentage, if there is a loading view to show it.
    if (ratio < 1) return;
    // Cleared before the callback, because `onLoaded` may queue more files and call `loadAssets`
    // again. Clearing afterwards would throw those new entries away.
    mResourcesToLoadCatalog.clear();
    onLoaded();
}

void Screen::removeResourcesFromSpecificFolder(const std::string& folder) {
    InstanceMng::getResourcesMng()->removeResourcesFromFolder(folder);
}

void Screen::removeSpecialScreenResources(const std::string& name) {
    if (name.empty()) return;
    if (const auto folder = AssetPaths::specialScreenFolder(name))
        Root::assets()->removeAssetsFromFolder(locate(*folder));
}

// The definitions and the texts go on every call. What lies under `PREFIX_XML` stays unless it is
// asked for.
void Screen::removeDefinitions(bool includeOnDemand) {
    Root::assets()->removeDefinitions(locate("definitions"));
    if (includeOnDemand) Root::assets()->removeDefinitions(locate(PREFIX_XML));
    Root::assets()->removeDefinitions(locate("texts"));
}

}  // namespace brackmoor
