#include "vx/store/localstoreclient.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "vx/platform/fileutil.h"
#include "vx/platform/os.h"
#include "vx/system/logging.h"
#include "vx/system/settingsfile.h"
#include "vx/text/encoding.h"
#include "vx/text/path.h"

namespace vx {

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Writes a temporary file beside the target, then swaps it in. When the file
// there could not be read, it is kept as ".bak" (one copy) first, so a state
// we could not read is never lost to a fresh one.
bool writeWholeFile(const WString& path, const std::string& text, bool keepCopy) {
  WString folder, name;
  splitPath(path, folder, name);
  createDirectories(folder);
  return replaceWholeFile(path, text, keepCopy ? path + u".bak" : WString());
}

}  // namespace

std::string storeLanguageFromLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  const size_t underscore = locale.find('_');
  const std::string_view language = locale.substr(0, underscore);
  const std::string_view territory =
      underscore == std::string_view::npos ? std::string_view() : locale.substr(underscore + 1);
  if (language == "ja") return "japanese";
  if (language == "zh") {
    if (territory == "TW" || territory == "HK") return "tchinese";
    if (territory == "CN" || territory == "SG") return "schinese";
  }
  return "english";
}

LocalStoreClient::LocalStoreClient() = default;
LocalStoreClient::~LocalStoreClient() = default;

bool LocalStoreClient::init(int32_t appId) {
  {
    std::lock_guard lock(mutex_);
    if (running_) return true;
    running_ = true;
    appId_ = appId;
    const WString documents = getSpecialFolder(SpecialFolder::Documents);
    statePath_.clear();
    if (!documents.empty()) {
      statePath_ = joinPath(documents, {u"My Games", u"store", utf8ToWide(std::to_string(appId) + ".json")});
    }
  }
  load();
  return true;
}

void LocalStoreClient::load() {
  std::lock_guard lock(mutex_);
  root_ = json::Value::object();
  language_.clear();
  achievements_.clear();
  stats_.clear();

  if (statePath_.empty()) {
    VX_LOG_WARNING << "No documents folder: store statistics are kept in memory only.";
    return;
  }
  keepStateCopy_ = false;
  const SettingsFile file = readSettingsFile(statePath_);
  if (file.state == SettingsFileState::Missing) {
    VX_LOG_INFO << "No store state in " << statePath_ << "; starting empty.";
    return;
  }
  if (isDamaged(file.state)) {
    VX_LOG_WARNING << "Starting with an empty store state: cannot read " << statePath_ << " (" << file.reason
                   << "); it is kept as .bak before it is written.";
    keepStateCopy_ = true;
    return;
  }
  std::string error;
  json::Value root = json::parse(file.text, &error);
  if (!root.is_object()) {
    VX_LOG_WARNING << "The store state " << statePath_ << " is not valid ("
                   << (error.empty() ? std::string("not an object") : error)
                   << "); starting empty, and it is kept as .bak before it is written.";
    keepStateCopy_ = true;
    return;
  }
  for (const auto& [name, value] : json::objectItems(json::member(root, "achievements"))) {
    if (value.is_boolean()) achievements_[name] = json::boolValue(value);
  }
  for (const auto& [name, value] : json::objectItems(json::member(root, "stats"))) {
    if (value.is_number()) stats_[name] = json::intValue(value);
  }
  language_ = json::stringValue(json::member(root, "language"));
  root_ = std::move(root);
}

void LocalStoreClient::shutdown() {
  std::lock_guard lock(mutex_);
  running_ = false;
  pending_.clear();
}

bool LocalStoreClient::isRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void LocalStoreClient::queue(Notification notification) {
  std::lock_guard lock(mutex_);
  if (running_) pending_.push_back(std::move(notification));
}

void LocalStoreClient::runCallbacks() {
  std::vector<Notification> pending;
  std::vector<StoreClientListener*> listeners;
  {
    std::lock_guard lock(mutex_);
    pending.swap(pending_);
  }
  for (const Notification& notification : pending) {
    {
      std::lock_guard lock(mutex_);
      listeners = listeners_;
    }
    for (StoreClientListener* listener : listeners) {
      {
        // Skip a listener that an earlier handler removed.
        std::lock_guard lock(mutex_);
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
      }
      std::visit(Overloaded{
                     [&](const OverlayActivated& n) { listener->onGameOverlayActivated(n.shown); },
                     [&](const ClientShutdown&) { listener->onClientShutdown(); },
                     [&](const UserStatsReceived& n) { listener->onUserStatsReceived(n); },
                     [&](const UserStatsStored& n) { listener->onUserStatsStored(n); },
                     [&](const UserAchievementStored& n) { listener->onUserAchievementStored(n); },
                 },
                 notification);
    }
  }
}

void LocalStoreClient::addListener(StoreClientListener* listener) {
  if (listener == nullptr) return;
  std::lock_guard lock(mutex_);
  listeners_.push_back(listener);
}

void LocalStoreClient::removeListener(StoreClientListener* listener) {
  std::lock_guard lock(mutex_);
  const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it != listeners_.end()) listeners_.erase(it);
}

uint32_t LocalStoreClient::getAppId() const {
  std::lock_guard lock(mutex_);
  return static_cast<uint32_t>(appId_);
}

bool LocalStoreClient::isLoggedOn() const { return isRunning(); }

std::string LocalStoreClient::getCurrentGameLanguage() const {
  {
    std::lock_guard lock(mutex_);
    if (!language_.empty()) return language_;
  }
  if (std::string name = environment("VX_STORE_LANGUAGE"); !name.empty()) return name;
  if (const std::string locale = os::userLocale(); !locale.empty()) return storeLanguageFromLocale(locale);
  return "english";
}

WString LocalStoreClient::getStatePath() const {
  std::lock_guard lock(mutex_);
  return statePath_;
}

uint64_t LocalStoreClient::gameIdLocked() const { return static_cast<uint64_t>(static_cast<uint32_t>(appId_) & 0xFFFFFFu); }

bool LocalStoreClient::requestCurrentStats() {
  std::lock_guard lock(mutex_);
  if (!running_) return false;
  pending_.push_back(UserStatsReceived{gameIdLocked(), kStoreResultOK});
  return true;
}

bool LocalStoreClient::getStat(std::string_view name, int32_t& value) const {
  std::lock_guard lock(mutex_);
  if (!running_ || name.empty()) return false;
  const auto it = stats_.find(name);
  value = it == stats_.end() ? 0 : it->second;
  return true;
}

bool LocalStoreClient::setStat(std::string_view name, int32_t value) {
  std::lock_guard lock(mutex_);
  if (!running_ || name.empty()) return false;
  stats_.insert_or_assign(std::string(name), value);
  return true;
}

const StoreAchievementDefinition* LocalStoreClient::findDefinitionLocked(std::string_view apiName) const {
  if (apiName.empty()) return nullptr;
  for (const StoreAchievementDefinition& definition : definitions_) {
    if (definition.apiName == apiName) return &definition;
  }
  return nullptr;
}

bool LocalStoreClient::getAchievement(std::string_view apiName, bool& achieved) const {
  std::lock_guard lock(mutex_);
  if (!running_ || findDefinitionLocked(apiName) == nullptr) return false;
  const auto it = achievements_.find(apiName);
  achieved = it != achievements_.end() && it->second;
  return true;
}

bool LocalStoreClient::setAchievementFlag(std::string_view apiName, bool achieved) {
  std::lock_guard lock(mutex_);
  if (!running_ || findDefinitionLocked(apiName) == nullptr) return false;
  achievements_.insert_or_assign(std::string(apiName), achieved);
  return true;
}

bool LocalStoreClient::setAchievement(std::string_view apiName) { return setAchievementFlag(apiName, true); }

bool LocalStoreClient::clearAchievement(std::string_view apiName) { return setAchievementFlag(apiName, false); }

std::string LocalStoreClient::serializeLocked() const {
  json::Value root = root_;
  json::Value achievements = json::Value::object();
  for (const auto& [name, achieved] : achievements_) achievements[name] = achieved;
  json::Value stats = json::Value::object();
  for (const auto& [name, value] : stats_) stats[name] = value;
  root["achievements"] = std::move(achievements);
  root["stats"] = std::move(stats);
  return json::dump(root);
}

bool LocalStoreClient::storeStats() {
  std::lock_guard storeLock(storeMutex_);
  std::shared_ptr<std::function<bool()>> hook;
  WString path;
  std::string text;
  bool keepCopy = false;
  {
    std::lock_guard lock(mutex_);
    if (!running_) return false;
    hook = storeFaultHook_;
  }
  ++storeAttempts_;
  const bool faulted = hook && (*hook)();
  {
    // Taken after the hook, so a store that waited there writes the newest state.
    std::lock_guard lock(mutex_);
    if (!running_) return false;
    path = statePath_;
    text = serializeLocked();
    keepCopy = keepStateCopy_;
  }

  const bool ok = !faulted && !path.empty() && writeWholeFile(path, text, keepCopy);
  std::lock_guard lock(mutex_);
  if (ok && keepCopy) {
    VX_LOG_WARNING << "The store state that could not be read is kept as " << path << ".bak.";
    keepStateCopy_ = false;
  }
  if (!ok) {
    // A failed store is retried at once by its callers: one line per run of failures.
    if (!storeFailing_) VX_LOG_ERROR << "Failed to store the store statistics in " << path;
    storeFailing_ = true;
    return false;
  }
  storeFailing_ = false;
  ++stores_;
  if (running_) pending_.push_back(UserStatsStored{gameIdLocked(), kStoreResultOK});
  return true;
}

void LocalStoreClient::setAchievementDefinitions(std::vector<StoreAchievementDefinition> definitions) {
  std::lock_guard lock(mutex_);
  definitions_ = std::move(definitions);
}

uint32_t LocalStoreClient::getNumAchievements() const {
  std::lock_guard lock(mutex_);
  return running_ ? static_cast<uint32_t>(definitions_.size()) : 0;
}

std::optional<std::string> LocalStoreClient::getAchievementName(uint32_t index) const {
  std::lock_guard lock(mutex_);
  if (!running_ || index >= definitions_.size() || definitions_[index].apiName.empty()) return std::nullopt;
  return definitions_[index].apiName;
}

std::string LocalStoreClient::getAchievementDisplayAttribute(std::string_view apiName, std::string_view key) const {
  std::lock_guard lock(mutex_);
  const StoreAchievementDefinition* definition = running_ ? findDefinitionLocked(apiName) : nullptr;
  if (definition == nullptr) return {};
  if (key == "name") return definition->name;
  if (key == "desc") return definition->description;
  if (key == "hidden") return definition->hidden;
  return {};
}

int32_t LocalStoreClient::getAchievementIcon(std::string_view apiName) const {
  std::lock_guard lock(mutex_);
  const StoreAchievementDefinition* definition = running_ ? findDefinitionLocked(apiName) : nullptr;
  return definition ? definition->icon : 0;
}

bool LocalStoreClient::getAchievementAchievedPercent(std::string_view apiName, float& percent) const {
  bool achieved = false;
  if (!getAchievement(apiName, achieved)) return false;
  percent = achieved ? 100.0f : 0.0f;
  return true;
}

void LocalStoreClient::raiseGameOverlayActivated(bool shown) { queue(OverlayActivated{shown}); }

void LocalStoreClient::raiseClientShutdown() { queue(ClientShutdown{}); }

void LocalStoreClient::raiseUserStatsReceived(uint64_t gameId, int32_t result) {
  queue(UserStatsReceived{gameId, result});
}

void LocalStoreClient::raiseUserStatsStored(uint64_t gameId, int32_t result) { queue(UserStatsStored{gameId, result}); }

void LocalStoreClient::setStoreFaultHook(std::function<bool()> hook) {
  std::lock_guard lock(mutex_);
  storeFaultHook_ = hook ? std::make_shared<std::function<bool()>>(std::move(hook)) : nullptr;
}

}  // namespace vx
