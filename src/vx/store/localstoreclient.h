#pragma once
// The local store client: an in-process stand-in for a store's client
// library. It keeps the user's integer statistics and achievement flags in
// {Documents}/My Games/store/{appId}.json and delivers its notifications only
// from runCallbacks, on the thread that calls it.
//
// State file, one JSON object:
//   {"achievements": {"ID_001": true, ...}, "language": "japanese", "stats": {"game_launch": 1, ...}}
// "language" is optional and only read (it overrides the game language);
// members we do not know are kept when the file is written again.
//
// Every operation may be called from any thread; one mutex guards the state,
// and a second one keeps stores in order. Listeners are called with neither
// held, so they may call back into the client.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vx/system/json.h"
#include "vx/text/wstring.h"

namespace vx {

// Result codes the local client reports.
inline constexpr int32_t kStoreResultOK = 1;
inline constexpr int32_t kStoreResultFail = 2;
inline constexpr int32_t kStoreResultInvalidParam = 8;

struct UserStatsReceived {
  uint64_t gameId = 0;
  int32_t result = 0;
};

struct UserStatsStored {
  uint64_t gameId = 0;
  int32_t result = 0;
};

struct UserAchievementStored {
  uint64_t gameId = 0;
  std::string apiName;
};

// Receives the client's notifications, inside runCallbacks. Register on the
// thread that runs the callbacks; a listener removed (or destroyed) from inside
// a handler is not called again.
class StoreClientListener {
 public:
  virtual ~StoreClientListener() = default;
  // The store overlay appeared (true) or went away (false).
  virtual void onGameOverlayActivated(bool /*shown*/) {}
  // The client is going away; the program should quit.
  virtual void onClientShutdown() {}
  virtual void onUserStatsReceived(const UserStatsReceived& /*payload*/) {}
  virtual void onUserStatsStored(const UserStatsStored& /*payload*/) {}
  virtual void onUserAchievementStored(const UserAchievementStored& /*payload*/) {}
};

// One achievement as the game declares it; its position in the list is its index.
struct StoreAchievementDefinition {
  std::string apiName;      // UTF-8; empty: the index has no achievement
  std::string name;         // "name" display attribute, UTF-8
  std::string description;  // "desc" display attribute, UTF-8
  std::string hidden;       // "hidden" display attribute: "1" hides it
  int32_t icon = 0;         // icon handle
};

class LocalStoreClient {
 public:
  LocalStoreClient();
  ~LocalStoreClient();
  LocalStoreClient(const LocalStoreClient&) = delete;
  LocalStoreClient& operator=(const LocalStoreClient&) = delete;

  // Starts the client and reads the state file. A missing or unreadable file
  // gives empty state and one log line; the file is left alone until the next
  // successful store. Never fails; a second call changes nothing.
  bool init(int32_t appId);
  // Stops the client: pending notifications are dropped, and every later call
  // is refused as if the client were not running.
  void shutdown();
  bool isRunning() const;

  // Runs the pending notifications, in the order they were raised, on the
  // calling thread. Notifications raised meanwhile wait for the next call.
  void runCallbacks();
  void addListener(StoreClientListener* listener);
  void removeListener(StoreClientListener* listener);

  uint32_t getAppId() const;
  bool isLoggedOn() const;
  // The file's "language", else $VX_STORE_LANGUAGE, else a name from the
  // locale ($LC_ALL, $LC_MESSAGES, $LANG: the first one set).
  std::string getCurrentGameLanguage() const;
  // {Documents}/My Games/store/{appId}.json; empty before init or without a documents folder.
  WString getStatePath() const;

  // User statistics. Achievement calls refuse (false) a name that is not among
  // the definitions; statistics accept any non-empty name, and a statistic
  // never written reads as 0.
  // Queues UserStatsReceived {appId & 0xFFFFFF, OK}.
  bool requestCurrentStats();
  bool getStat(std::string_view name, int32_t& value) const;
  bool setStat(std::string_view name, int32_t value);
  bool getAchievement(std::string_view apiName, bool& achieved) const;
  bool setAchievement(std::string_view apiName);
  bool clearAchievement(std::string_view apiName);
  // Writes the state file durably; on success queues UserStatsStored
  // {appId & 0xFFFFFF, OK} and returns true.
  bool storeStats();

  void setAchievementDefinitions(std::vector<StoreAchievementDefinition> definitions);
  uint32_t getNumAchievements() const;
  // The API name of an index; nothing for an index without one.
  std::optional<std::string> getAchievementName(uint32_t index) const;
  // Keys "name", "desc" and "hidden"; empty for any other key or an unknown name.
  std::string getAchievementDisplayAttribute(std::string_view apiName, std::string_view key) const;
  int32_t getAchievementIcon(std::string_view apiName) const;
  // 100 when the user holds the achievement, else 0; false for an unknown name.
  bool getAchievementAchievedPercent(std::string_view apiName, float& percent) const;

  // Test hooks: the local client never raises these notifications by itself.
  void raiseGameOverlayActivated(bool shown);
  void raiseClientShutdown();
  void raiseUserStatsReceived(uint64_t gameId, int32_t result);
  void raiseUserStatsStored(uint64_t gameId, int32_t result);
  // Called at the start of every store attempt; returning true fails the
  // attempt. It runs outside the state lock and may block.
  void setStoreFaultHook(std::function<bool()> hook);
  uint32_t getStoreAttemptCount() const { return storeAttempts_.load(); }
  uint32_t getStoreCount() const { return stores_.load(); }

 private:
  struct OverlayActivated {
    bool shown;
  };
  struct ClientShutdown {};
  using Notification =
      std::variant<OverlayActivated, ClientShutdown, UserStatsReceived, UserStatsStored, UserAchievementStored>;

  void queue(Notification notification);
  uint64_t gameIdLocked() const;
  const StoreAchievementDefinition* findDefinitionLocked(std::string_view apiName) const;
  bool setAchievementFlag(std::string_view apiName, bool achieved);
  void load();
  std::string serializeLocked() const;

  mutable std::mutex mutex_;   // everything below but the counters
  std::mutex storeMutex_;      // one store at a time, taken before mutex_
  bool running_ = false;
  int32_t appId_ = 0;
  WString statePath_;
  bool keepStateCopy_ = false;  // the state on disk could not be read: kept as ".bak" at the next store
  json::Value root_;  // the file as read, so unknown members survive a store
  std::string language_;
  std::map<std::string, bool, std::less<>> achievements_;
  std::map<std::string, int32_t, std::less<>> stats_;
  std::vector<StoreAchievementDefinition> definitions_;
  std::vector<Notification> pending_;
  std::vector<StoreClientListener*> listeners_;
  std::shared_ptr<std::function<bool()>> storeFaultHook_;  // shared, so a hook keeps its own state
  bool storeFailing_ = false;  // the last store failed (its log line was written)
  std::atomic<uint32_t> storeAttempts_{0};
  std::atomic<uint32_t> stores_{0};
};

// The store's name of the language of a locale name such as "ja_JP.UTF-8":
// "ja" gives "japanese", "zh_TW" and "zh_HK" "tchinese", "zh_CN" and "zh_SG"
// "schinese", anything else "english".
std::string storeLanguageFromLocale(std::string_view locale);

}  // namespace vx
